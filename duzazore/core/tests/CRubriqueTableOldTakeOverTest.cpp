// The old company coefficients handed to the items, and the personal items
// an older document did not use dropped.
#include "duzazore/core/CCoefficientTable.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/core/COldFieldTable.h"
#include "duzazore/core/CRubValue.h"
#include "duzazore/core/tests/OldArchiveBytes.h"
#include "gralm32/CDatabase.h"
#include "gralm32/CRecord.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"

using namespace rub;
using namespace rubtest;

namespace {

// Base of the take-over tests. They add their items first, then call MakeSets, and use the company
// or employee values only after that.
class OldTakeOverTest : public ValueSetFamilyTest {
protected:
    // Adding 10000 gives five digits for any 16-bit number, so each identifier has exactly eight
    // characters: item 4 becomes OLD10004, which a later test expects inside a converted
    // calculation text.
    CRubrique* Sourced(uint16_t number, int k, int set, int row, uint32_t modes = kModeValeurUsed)
    {
        CRubrique* item = Add(number, kDonnee, modes);
        item->SetIdent("OLD" + std::to_string(10000 + number));
        item->SetGralmSource(k, set, row);
        return item;
    }
    // The global entered value; the women's of a Valeur with kSecondSex.
    Fract64 Global(FieldId id) const
    {
        // NaN stays in place when the company has no value for the field, so a check with IsNaN
        // shows that nothing was entered.
        Fract64 v = Fract64::NaN();
        if (const CRubValue* value = company->GetRubValue(id)) {
            const int series = (uint32_t(id) & kSecondSex) ? 2 : CRubValue::SeriesOfSubField(SubFieldOf(id));
            value->Series(series).GetValue(v, -1, 0);
        }
        return v;
    }
};

// Only the sub-fields that can carry a source keep one. Setting it on kImprime has no effect, and
// reading it back overwrites the 185/3 left in the variables with 0/0. The codes of the Quantité
// come back as they were set, not normalised.
TEST_F(OldTakeOverTest, GralmSourceOfTheFiveSubFieldsOnly)
{
    CRubrique* item = Sourced(1, kQuantite, 185, 3);
    int set = -1;
    int row = -1;
    item->GetGralmSource(kQuantite, set, row);
    EXPECT_EQ(std::pair(set, row), std::pair(185, 3));
    item->SetGralmSource(kImprime, 7, 7);
    item->GetGralmSource(kImprime, set, row);
    EXPECT_EQ(std::pair(set, row), std::pair(0, 0));
}

// Items whose source set is 2 take the coefficient of their row. Different amounts for men and
// women switch on kModeFemmeHomme and fill a second series; equal amounts leave the mode alone. An
// item that already has the mode gets both series even when the amounts are equal, here 8900
// twice. Set 1 is no coefficient set, so the last item keeps no value.
TEST_F(OldTakeOverTest, CoefficientsBecomeGlobalEnteredValues)
{
    CRubrique* age = Sourced(1, kValeur, 2, 4);     // 65 for men, 64 for women
    CRubrique* rate = Sourced(2, kQuantite, 2, 2);  // 5.05 for both
    CRubrique* ceiling = Sourced(3, kValeur, 2, 7);
    ceiling->ChangeModes(kModeFemmeHomme, kModeFemmeHomme);  // already told apart
    CRubrique* other = Sourced(4, kValeur, 1, 4);
    MakeSets();
    CCoefficientTable coefficients;
    table.ApplyOldCoefficients(*company, coefficients);

    EXPECT_TRUE(age->GetModes() & kModeFemmeHomme);
    EXPECT_EQ(Global(MakeFieldId(1, kValeur)), Fract64(65));
    EXPECT_EQ(Global(MakeFieldId(1, kValeur) | kSecondSex), Fract64(64));
    EXPECT_FALSE(rate->GetModes() & kModeFemmeHomme);
    // The second argument of Fract64 counts decimals: 505 with 2 decimals is 5.05.
    EXPECT_EQ(Global(MakeFieldId(2, kQuantite)), Fract64(505, 2));
    EXPECT_EQ(Global(MakeFieldId(3, kValeur)), Fract64(8900));
    EXPECT_EQ(Global(MakeFieldId(3, kValeur) | kSecondSex), Fract64(8900));
    EXPECT_FALSE(other->GetModes() & kModeFemmeHomme);
    EXPECT_TRUE(Global(MakeFieldId(4, kValeur)).IsNaN());
}

// Rows from 200 and rows from 250 are two personal ranges with their own counts. The first
// argument keeps 2 rows from 200 on, so 202 goes. From 250 on a row stays while the employee or
// the employer count reaches it, so 252 goes in both runs. Rows 190 and 280 lie outside both
// ranges and stay whatever the counts are.
TEST_F(OldTakeOverTest, UnusedPersonalItemsAreDropped)
{
    // Every item starts with all these bits, so a bit missing afterwards was taken away by the
    // call.
    constexpr uint32_t kAllParts = kModeUsedMask | 0x3E000;
    struct Case {
        int row;
        bool kept;
        uint32_t modes;  // of a kept item
    };
    // Row 251 is the second of its range. With counts 2 and 1 it is beyond the employer count and
    // loses 0x31800; with 1 and 2 it is beyond the employee count and loses 0xA500. Each mask is a
    // pair of used bits plus the same pair shifted left by five: 0x1800 gives 0x30000, 0x500 gives
    // 0xA000.
    const struct {
        int employeeCount;
        int employerCount;
        std::vector<Case> cases;
    } runs[] = {
        {2,
         1,
         {{200, true, kAllParts},
          {201, true, kAllParts},
          {202, false, 0},
          {250, true, kAllParts},
          {251, true, kAllParts & ~0x31800u},
          {252, false, 0},
          {280, true, kAllParts},
          {190, true, kAllParts}}},
        {1, 2, {{250, true, kAllParts}, {251, true, kAllParts & ~0xA500u}, {252, false, 0}}},
    };
    // Both runs number their items from 1 in case order, so the table must be emptied first and
    // the counter set back before the results are compared.
    for (const auto& run : runs) {
        table.DeleteAll();
        uint16_t number = 1;
        for (const Case& c : run.cases)
            Sourced(number++, kValeur, 1, c.row, kAllParts);
        table.DropUnusedOldItems(2, run.employeeCount, run.employerCount, false);
        number = 1;
        for (const Case& c : run.cases) {
            const CRubrique* item = table.FindByNumber(MakeFieldId(number++, kValeur));
            ASSERT_EQ(item != nullptr, c.kept) << c.row;
            if (item) {
                EXPECT_EQ(item->GetModes(), c.modes) << c.row;
            }
        }
    }
}

// With the last argument true the origin decides: the document's droppable item goes and the
// model's equally droppable one stays. The counts are 0 and both sources are 0/0, so the personal
// ranges play no part.
TEST_F(OldTakeOverTest, FromModelModeDropsTheDroppableItemsOfTheDocument)
{
    CRubrique* own = Sourced(1, kValeur, 0, 0);
    own->SetAutorisations(kAutDroppable);
    CRubrique* model = Sourced(2, kValeur, 0, 0);
    model->SetAutorisations(kAutDroppable);
    model->SetFromModel(true);
    table.DropUnusedOldItems(0, 0, 0, true);
    EXPECT_EQ(table.FindByNumber(MakeFieldId(1, kValeur)), nullptr);
    EXPECT_EQ(table.FindByNumber(MakeFieldId(2, kValeur)), model);
}

}  // namespace

namespace {

using oldtest::EntryNames;
using oldtest::OldEntry;

// Feeds a whole old field table through the reader and into the items. Entry i of that table
// describes source row i of set 1, so a test picks its entry by the row it gives an item.
class OldDefinitionsTest : public OldTakeOverTest {
protected:
    // The identifier is CLS and the word, filled up with X and cut to eight characters: AVS gives
    // CLSAVSXX and FORFAIT gives CLSFORFA. The word itself goes into the determinant, followed by
    // a bar.
    CRubrique* Base(uint16_t number, const std::string& word)
    {
        CRubrique* item = Add(number, kBase, kModeValeurUsed);
        item->SetIdent(word.size() >= 3 ? ("CLS" + word + "XXXXX").substr(0, 8) : "CLSXXXXX");
        item->SetDeterminantFor(word + "|", -1);
        return item;
    }
    // By default no entry has a calculation text; a test that needs one passes a function from row
    // to text.
    void Apply(const std::function<std::string(int)>& calcTextOf = [](int) { return std::string(); })
    {
        // 300 entries, so that the personal row 205 is inside the table too.
        oldtest::OldBytes bytes = oldtest::FieldTableBytes(
            300,
            [](int i) {
                OldEntry e;
                // Entry 5 alone gets other flags and a carry-over, which lets the allowance test
                // tell its own entry from its neighbours.
                e.detFlags = i == 5 ? 0x2043 : 0x1;
                e.debit = "1000";
                e.credit = "2000";
                e.analytic = "A9";
                e.modeCompta = 1;
                e.carryOver = i == 5 ? 1 : 0;
                e.number = uint16_t(i * 10);
                return e;
            },
            [](int i) {
                if (i == 205)
                    return EntryNames{"A1: Prime", "A1: Prime"};
                if (i == 7 || i == 8)
                    return EntryNames{"Bonus", ""};
                if (i == 9)
                    return EntryNames{"", ""};  // never defined
                return EntryNames{"N" + std::to_string(i), "D" + std::to_string(i)};
            });
        // Reading must succeed before the definitions are applied. A failed ASSERT leaves only
        // this function, so the calling test would still run its own checks.
        COldArchive ar(bytes.b);
        fields.Read(ar);
        ASSERT_FALSE(ar.HasError());
        table.ApplyOldDefinitions(fields, calcTextOf, false);
    }
    static std::string Name(const CRubrique* item, int k, int language)
    {
        CLangStr names;
        item->GetFieldNames(k, names);
        return names.GetText(0, language, false);
    }
    COldFieldTable fields;
};

// Source 1/5 leads to entry 5, and everything checked here comes from it: names N5 and D5, number
// 5 * 10 = 50, accounts, label and modes.
TEST_F(OldDefinitionsTest, AnAllowanceTakesNamesPostingsAndBases)
{
    for (const char* word : {"BRUT", "AVS", "FORFAIT", "MAL", "APG", "LAA"})
        Base(uint16_t(50 + std::string(word).size() * 3 + word[0] % 3), word);
    CRubrique* allowance = Add(1, kIndemnite, kModeValeurUsed);
    allowance->SetIdent("PRIMEAAA");
    allowance->SetGralmSource(kValeur, 1, 5);
    Apply();

    EXPECT_EQ(Name(allowance, kValeur, 0), "N5");
    EXPECT_EQ(Name(allowance, kValeur, 1), "D5");
    EXPECT_EQ(allowance->GetField(kValeur)->numText, "50");
    const FieldId id = MakeFieldId(1, kValeur);
    EXPECT_EQ(allowance->GetCompteDebit(id, true), "2000");  // "Négatif" swaps the accounts
    EXPECT_EQ(allowance->GetCompteCredit(id, true), "1000");
    EXPECT_EQ(allowance->GetCompteAnalytique(id, true), "A9");
    EXPECT_EQ(allowance->GetLibelle(id, false), "N5");
    EXPECT_EQ(allowance->GetModeCompta(id), 1);
    // The bases are listed by identifier with a bar on both sides of each. CLSLAAXX exists as
    // well, but the flags of entry 5 do not select it.
    EXPECT_EQ(allowance->GetDeterminantFor(-1), "|CLSBRUTX|CLSAVSXX|CLSFORFA|CLSMALXX|CLSAPGXX|");
    EXPECT_TRUE(allowance->GetModes2() & kMode2Negatif);
    EXPECT_TRUE(allowance->GetModes() & kModeReporte);
}

// Covers names that cannot be taken over as they stand. The prefix "A1: " is cut off, a second
// name equal to the first is left empty, and the Quantité that shares the entry is named after the
// Valeur.
TEST_F(OldDefinitionsTest, PersonalEntriesClashingAndMissingNames)
{
    // Takes the plain name Bonus before entries 7 and 8 bring it again, so these two are numbered
    // 1 and 2.
    Add(90, kDonnee, kModeValeurUsed, "Bonus")->SetIdent("EXISTING");
    CRubrique* personal = Add(1, kDonnee, kModeValeurUsed | kModeQuantUsed);
    personal->SetIdent("PERSONAL");
    personal->SetGralmSource(kValeur, 1, 205);
    personal->SetGralmSource(kQuantite, 175, 5);  // the same entry, by its old set
    CRubrique* first = Sourced(2, kValeur, 1, 7);
    CRubrique* second = Sourced(3, kValeur, 1, 8);
    CRubrique* rewritten = Sourced(4, kValeur, 1, 60);  // the reference's target
    CRubrique* unnamed = Add(5, kDonnee, kModeValeurUsed, "Avance");
    // Entry 9 has no names at all, so the item keeps the name Avance.
    unnamed->SetGralmSource(kValeur, 1, 9);
    (void)rewritten;
    // Row 205 refers to set 1, row 60, the source of item 4, so its text must end up as a
    // reference to OLD10004 with digit 1.
    Apply([](int row) { return row == 205 ? std::string{kCalcOldRefByte, char(1 + 2), char(60 + 2)} : ""; });

    EXPECT_EQ(Name(personal, kValeur, 0), "Prime");
    EXPECT_EQ(Name(personal, kValeur, 1), "");
    EXPECT_EQ(Name(personal, kQuantite, 0), W("Quantité de Prime"));
    EXPECT_EQ(personal->GetField(kValeur)->calcul.GetText(), std::string("\x04OLD10004") + "1");
    EXPECT_EQ(Name(first, kValeur, 0), "Bonus 1");
    EXPECT_EQ(Name(second, kValeur, 0), "Bonus 2");
    EXPECT_EQ(Name(unnamed, kValeur, 0), "Avance");
}

}  // namespace

namespace {

// Employee and salary records of an older document's databases.
class OldValuesTest : public OldTakeOverTest {
protected:
    // Field numbers match the source rows used by the tests: row 9 of set 0 is employee field 9,
    // and row 30 of set 1 is salary field 30.
    void SetUp() override
    {
        OldTakeOverTest::SetUp();
        employeeDb.CreateField(9, "SEXE", FIELDSHORT, 0, 0, nullptr, 0);
        employeeDb.CreateField(12, "PAYS", FIELDSTRING, 0, 0, nullptr, 0);
        employeeDb.CreateField(20, "CAISSE", FIELDSHORT, 0, 0, nullptr, 0);
        employeeDb.CreateField(25, "BAREME", FIELDSHORT, 0, 0, nullptr, 0);
        salaryDb.CreateField(30, "HEURES", FIELDSHORT, 0, 0, nullptr, 0);
        salaryDb.CreateField(61, "TAUX", FIELDLONGLONG, 0, 0, nullptr, 0);
        salaryDb.CreateField(133, "RETENUE", FIELDLONGLONG, 0, 0, nullptr, 0);
        salaryDb.CreateField(175, "PERSO", FIELDLONGLONG, 0, 0, 1, nullptr, 0);
    }
    CRubrique* Special(uint16_t number, int special, int set, int row, uint32_t modes = kModeValeurUsed)
    {
        CRubrique* item = Sourced(number, kValeur, set, row, modes);
        item->SetSpecialId(special);
        return item;
    }
    // Reads the employee's value; NaN remains when none was stored.
    Fract64 Value(FieldId id, int period) const
    {
        Fract64 v = Fract64::NaN();
        employee->GetValueDirect(v, id, period, 0);
        return v;
    }
    std::string Text(FieldId id, int period) const
    {
        std::string text;
        if (const CRubValue* value = employee->GetRubValue(id))
            value->Series(0).GetText(text, period, 0);
        return text;
    }
    CDatabase employeeDb;
    CDatabase salaryDb;
};

// The two rounds write to the same employee, so the second also shows that earlier values are
// replaced. Items 3 to 5 depend on their special numbers: 28 takes an index from the country, 16 a
// fund identifier and 27 the tariff, counted from 0 instead of 1.
TEST_F(OldValuesTest, EmployeeRecordFields)
{
    Sourced(1, kValeur, 0, 9);
    Sourced(2, kValeur, 0, 12, kModeValeurUsed | kModeAlpha);
    Special(3, 28, 0, 0);
    Special(4, 16, 0, 20, kModeValeurUsed | kModeAlpha);
    Special(5, 27, 0, 25);
    // Look-ups by special number find nothing until this index is built, and item 3 has no source
    // that could lead to it otherwise.
    table.BuildSpecialIndex();
    MakeSets();
    // The first pair has to spell out its type, since the element type of the list cannot be
    // deduced from a bare brace. A known country gives its index and no text; an unknown one gives
    // -2 and keeps its name as text.
    for (const auto& [country, index] : {std::pair<const char*, int>{"CH - Suisse", 0}, {"Atlantide", -2}}) {
        std::unique_ptr<CRecord> record(employeeDb.NewRecord());
        record->CreateField(9, int16_t(2));
        record->CreateField(12, country);
        record->CreateField(20, int16_t(3));
        record->CreateField(25, int16_t(3));
        table.ApplyOldValues(
            false, employeeDb, *record, *employee, false, -1, 0,
            [](int special, int number) { return "FUND" + std::to_string(special * 100 + number); });
        EXPECT_EQ(Value(MakeFieldId(1, kValeur), -1), Fract64(1));  // limited to 1
        EXPECT_EQ(Value(MakeFieldId(3, kValeur), -1), Fract64(index)) << country;
        EXPECT_EQ(Text(MakeFieldId(2, kValeur), -1), index == 0 ? "" : country);
        EXPECT_EQ(Text(MakeFieldId(4, kValeur), -1), "FUND1603");   // the fund of old number 3
        EXPECT_EQ(Value(MakeFieldId(5, kValeur), -1), Fract64(2));  // tariff 3
    }
}

// Each amount is converted by the rule of its field. Field 30 holds 2550, and 2550 / 60 = 42.5;
// field 61 holds 525 hundredths, which is 5.25; field 133 changes its sign, so 120.00 becomes
// -120.00. Row 203 is read as an element of field 175.
TEST_F(OldValuesTest, SalaryRecordFields)
{
    CRubrique* hours = Sourced(1, kQuantite, 1, 30, kModeValeurUsed | kModeQuantUsed);
    hours->SetUniteQuantite(kQuantite, 1);
    Sourced(2, kValeur, 1, 61);
    Sourced(3, kValeur, 1, 133);
    Sourced(4, kValeur, 1, 203);  // field 175, element 3
    Sourced(5, kValeur, 0, 9);    // an employee field: not in a salary record
    MakeSets();
    std::unique_ptr<CRecord> record(salaryDb.NewRecord());
    record->CreateField(30, int16_t(2550));
    record->CreateField(61, Fract64(525));
    record->CreateField(133, Fract64(12000, 2));
    record->CreateField(175, 3, Fract64(77));
    // The values go to period 1. No item here has a special number, so the fund function can stay
    // empty.
    table.ApplyOldValues(false, salaryDb, *record, *employee, true, 1, 0, {});
    EXPECT_EQ(Value(MakeFieldId(1, kQuantite), 1), Fract64(425, 1));
    EXPECT_EQ(Value(MakeFieldId(2, kValeur), 1), Fract64(525, 2));
    EXPECT_EQ(Value(MakeFieldId(3, kValeur), 1), Fract64(-12000, 2));
    EXPECT_EQ(Value(MakeFieldId(4, kValeur), 1), Fract64(77));
    EXPECT_TRUE(Value(MakeFieldId(5, kValeur), 1).IsNaN());
}

}  // namespace
