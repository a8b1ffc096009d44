// Older payroll files (".sal") opened end to end: the archive read into a
// small patch model, the companion databases converted into groups, funds,
// employees and salaries, and the failures of each step.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/COldFileState.h"
#include "duzazore/document/CSalaryChangeReport.h"
#include "duzazore/document/CRubriquesPersonnellesState.h"
#include "duzazore/document/DocumentEquality.h"
#include "duzazore/document/OldCompanionFiles.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/OldDocumentWriter.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "kestrom/CSosOpenState.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using docbuild::AddItem;
using norvale::testing::TestUi;
using oldtest::OldDatabase;
using oldtest::OldDocument;
constexpr auto Record = &OldDatabase::Record;
using rub::MakeFieldId;

// Item numbers of the patch model built below. They must stay clear of 1, 2 and 4, which
// AddSpecialItems brings, and of 30 to 33, which the four codes take.
constexpr uint16_t kPrime = 26, kBareme = 27;
constexpr uint16_t kSexe = 11, kNation = 12, kLpp = 13, kMaladie = 14, kHeures = 15, kTaux = 16,
                   kRetenue = 17, kSalaire = 18, kRaison = 19, kLettres = 20, kAgeAvs = 21, kPerso1 = 22,
                   kPerso2 = 23, kBloque = 24, kPays = 25;

// Writes an old file with its companion databases into a test folder and opens it through the
// document storage. A test first changes m_doc or m_dbs, then calls Write, queues the dialogs and
// messages it expects, and calls Open. A change made after Write does not reach the disk until the
// next Write.
class OldDocumentTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        m_dir = norvale::testing::MakeTestFolder("olddoc");
        m_path = m_dir + "/ATELIER.sal";
        CDocumentContext::Get().modelPath = m_dir + "/MODELE6.SAL6";
        // Opening an old file needs the patch model beside the model;
        // MissingPatchAndDamagedArchive removes it to show the refusal.
        WritePatchModel(m_dir + "/PATCH45.SAL6");
        CDuzazoreDoc model;  // brings nothing
        ASSERT_TRUE(model.SaveFile(CDocumentContext::Get().modelPath));
        // Six slots of which 2, 3 and 4 stay blank. The conversion skips blank slots but keeps the
        // numbering: slots 0, 1 and 5 give three groups, and slot 5 becomes number 305, not 302.
        m_doc.groups.resize(6);
        m_doc.groups[0] = {"x", "n1", "n2", "n3", "n4"};
        m_doc.groups[1] = {"Atelier", "a1", "a2", "a3", "a4"};
        m_doc.groups[5] = {"Bureau", "b1", "b2", "b3", "b4"};
        // The order counts: the tests reach the salaries as m_dbs[1], and the employees are the
        // database written as ATELIER.DB0.
        m_dbs = {Employees(), Salaries(), Funds()};
    }

    // The items the patch model brings, each taking over one old field.
    static void WritePatchModel(const std::string& path)
    {
        CDuzazoreDoc patch;
        docbuild::AddSpecialItems(patch);
        CRubriqueTable& t = patch.GetTable();
        // The second argument picks the old database, 0 for the employees and 1 for the salaries,
        // and the third its field number. So (0, 1) is NOM here, (0, 2) PRENOM and (0, 13) GROUPE.
        t.FindByNumber(MakeFieldId(1, rub::kValeur))->SetGralmSource(rub::kValeur, 0, 1);
        t.FindByNumber(MakeFieldId(2, rub::kValeur))->SetGralmSource(rub::kValeur, 0, 2);
        t.FindByNumber(MakeFieldId(4, rub::kValeur))->SetGralmSource(rub::kValeur, 0, 13);
        for (int n = 0; n < 4; ++n)
            AddItem(patch, uint16_t(30 + n), rub::kDonnee, rub::kModeAlpha, "Code " + std::to_string(n),
                    30 + n);
        AddItem(patch, kSexe, rub::kDonnee, rub::kModeNumerique, "Sexe")->SetGralmSource(rub::kValeur, 0, 9);
        // No old field is named for this item. Its value still comes out of the conversion, worked
        // out from the country's text: 0 for "CH - Suisse" and -2 for "Atlantide".
        AddItem(patch, kNation, rub::kDonnee, rub::kModeNumerique, "Nationalite", rub::kSpecialNationality);
        AddItem(patch, kPays, rub::kDonnee, rub::kModeAlpha, "Pays")->SetGralmSource(rub::kValeur, 0, 12);
        AddItem(patch, kBloque, rub::kDonnee, rub::kModeNumerique, "Bloque", rub::kSpecialSalaryLock)
            ->ChangeModes(rub::kModeUsedMask, rub::kModeDetermUsed);
        AddItem(patch, kLpp, rub::kDonnee, rub::kModeAlpha, "LPP", rub::kSpecialFundLpp)
            ->SetGralmSource(rub::kValeur, 0, 16);
        AddItem(patch, kMaladie, rub::kDonnee, rub::kModeAlpha, "Maladie", rub::kSpecialFundSickness)
            ->SetGralmSource(rub::kValeur, 0, 17);
        CRubrique* hours = AddItem(patch, kHeures, rub::kIndemnite, rub::kModeNumerique, "Heures");
        // The old field counts minutes and goes to the quantity, not the value, so the quantity
        // has to be switched on for this item.
        hours->ChangeModes(rub::kModeQuantUsed, rub::kModeQuantUsed);
        hours->SetUniteQuantite(rub::kQuantite, 1);
        hours->SetGralmSource(rub::kQuantite, 1, 30);
        CRubrique* rate = AddItem(patch, kTaux, rub::kDonnee, rub::kModeNumerique, "Taux");
        rate->SetGralmSource(rub::kValeur, 1, 61);
        // The identifier is what a converted formula refers to: the old reference to field 61
        // becomes TAUXHORA in the formula of personal deduction 250.
        rate->SetIdent("TAUXHORA");
        AddItem(patch, kBareme, rub::kDonnee, rub::kModeNumerique, "Bareme", rub::kSpecialTaxTable)
            ->SetGralmSource(rub::kValeur, 0, 25);
        // The old file stores this deduction as a positive amount, and the conversion turns its
        // sign: 120.00 becomes -120.00.
        AddItem(patch, kRetenue, rub::kDeduction, rub::kModeNumerique, "Retenue")
            ->SetGralmSource(rub::kValeur, 1, 133);
        AddItem(patch, kSalaire, rub::kIndemnite, rub::kModeNumerique, "Salaire")
            ->SetGralmSource(rub::kValeur, 1, 100);
        // Computed from the rate: the old file's amount stays until recalculated.
        CRubrique* bonus = AddItem(patch, kPrime, rub::kIndemnite, rub::kModeNumerique, "Prime");
        bonus->SetGralmSource(rub::kValeur, 1, 101);
        std::string tokens;
        int errorPos = -1;
        // The formula names the item Taux, so that item must already be in the table when it is
        // compiled. The tokens are then stored against the same table.
        ASSERT_EQ(1, CompileCalc(nullptr, &t, rubtest::W("@Donnée:Taux * 10"), tokens, errorPos));
        bonus->GetField(rub::kValeur)->calcul.SetText(tokens, &t);
        AddItem(patch, kRaison, rub::kDonnee, rub::kModeAlpha, "Raison sociale")
            ->SetGralmSource(rub::kValeur, 4, 18);
        AddItem(patch, kLettres, rub::kDonnee, rub::kModeAlpha, "Lettres")
            ->SetGralmSource(rub::kValeur, 4, 98);
        AddItem(patch, kAgeAvs, rub::kDonnee, rub::kModeNumerique, "Age AVS")
            ->SetGralmSource(rub::kValeur, 2, 4);
        // Sources 250 and 251 are not field numbers of the salaries database. Their amounts sit in
        // the array field 185, whose one element belongs to 250; 251 is there to be dropped.
        AddItem(patch, kPerso1, rub::kDeduction, rub::kModeNumerique, "Perso 1")
            ->SetGralmSource(rub::kValeur, 1, 250);
        AddItem(patch, kPerso2, rub::kDeduction, rub::kModeNumerique, "Perso 2")
            ->SetGralmSource(rub::kValeur, 1, 251);
        // Indexed after the last item is added and before saving, so that the index covers the
        // whole patch model.
        t.BuildSpecialIndex();
        ASSERT_TRUE(patch.SaveFile(path));
    }

    // Two employees picked for their differences. Anna Muller has a known country, group slot 1
    // and funds 7 and 3, which exist. Luc Berset has an unknown country, group slot 5 and fund 8,
    // which does not exist, and his record has no sickness fund or tax table at all.
    static OldDatabase Employees()
    {
        OldDatabase db;
        db.fields = {{0, "NUMERO", FIELDLONG}, {1, "NOM", FIELDSTRING},     {2, "PRENOM", FIELDSTRING},
                     {9, "SEXE", FIELDSHORT},  {12, "PAYS", FIELDSTRING},   {13, "GROUPE", FIELDSHORT},
                     {16, "LPP", FIELDSHORT},  {17, "MALADIE", FIELDSHORT}, {25, "BAREME", FIELDSHORT}};
        db.records = {Record({{0, int32_t(1)},
                              {1, "Muller"},
                              {2, "Anna"},
                              {9, int16_t(2)},
                              {12, "CH - Suisse"},
                              {13, int16_t(1)},
                              {16, int16_t(7)},
                              {17, int16_t(3)},
                              {25, int16_t(3)}}),
                      Record({{0, int32_t(2)},
                              {1, "Berset"},
                              {2, "Luc"},
                              {9, int16_t(0)},
                              {12, "Atlantide"},
                              {13, int16_t(5)},
                              {16, int16_t(8)}})};
        return db;
    }

    // PERIODE tells what a record is: 0 holds the values valid for the whole year, 1 is January,
    // and a negative code is a locked month, -2 being February. The document counts periods from
    // 0, so code 1 lands in period 0 and code -2 in period 1. The rate of the first record is the
    // bare integer 525 and reads as 5.25, whereas the amounts carry two decimals of their own.
    static OldDatabase Salaries()
    {
        OldDatabase db;
        // The fourth member of field 185 is its number of elements: one personal deduction.
        db.fields = {{1, "EMPLOYE", FIELDLONG},       {2, "PERIODE", FIELDSHORT},
                     {30, "HEURES", FIELDSHORT},      {61, "TAUX", FIELDLONGLONG},
                     {100, "SALAIRE", FIELDLONGLONG}, {101, "PRIME", FIELDLONGLONG},
                     {133, "RETENUE", FIELDLONGLONG}, {185, "PERSO", FIELDLONGLONG, 1}};
        db.records = {Record({{1, int32_t(1)}, {2, int16_t(0)}, {61, Fract64(525)}}),
                      Record({{1, int32_t(1)},
                              {2, int16_t(1)},
                              {30, int16_t(2550)},
                              {100, Fract64(520000, 2)},
                              {101, Fract64(6000, 2)},
                              {133, Fract64(12000, 2)},
                              {185, Fract64(4500, 2)}}),
                      Record({{1, int32_t(1)}, {2, int16_t(-2)}, {100, Fract64(530000, 2)}}),
                      Record({{1, int32_t(2)}, {2, int16_t(1)}, {100, Fract64(410000, 2)}})};
        return db;
    }

    // GENRE decides the list a fund joins: "@@ASSURANCE" goes to the sickness funds and "@@ASSLPP"
    // to the LPP funds. The old numbers, 3 and 7, are what the employees' records point to.
    static OldDatabase Funds()
    {
        OldDatabase db;
        db.fields = {{0, "NUMERO", FIELDSHORT},         {1, "GENRE", FIELDSTRING},
                     {2, "NOM", FIELDSTRING},           {4, "TAUX F", FIELDLONGLONG},
                     {7, "TAUX H", FIELDLONGLONG},      {20, "DEDUCTION H", FIELDLONGLONG},
                     {21, "DEDUCTION F", FIELDLONGLONG}};
        // Field 7 holds the men's rate and field 4 the women's, so 1.20 and 1.40 would show a swap
        // of the two.
        db.records = {Record({{0, int16_t(3)},
                              {1, "@@ASSURANCE"},
                              {2, "Maladie SA"},
                              {7, Fract64(120, 2)},
                              {4, Fract64(140, 2)}}),
                      Record({{0, int16_t(7)},
                              {1, "@@ASSLPP"},
                              {2, "Prevoyance"},
                              {20, Fract64(2520000, 2)},
                              {21, Fract64(2400000, 2)}})};
        return db;
    }

    // Writes the archive and the databases, and creates the companion folder ATELIER.SL, so a test
    // that damages or adds a file there must do it after this call.
    void Write() { ASSERT_TRUE(oldtest::WriteOldFile(m_path, m_doc, m_dbs)); }

    // Opens the file with the personal items' list answered.
    bool Open(CDuzazoreDoc& doc)
    {
        // The storage lives only as long as this call, while the document stays with the caller. A
        // test that must save, close or ask for the working copy builds its own storage instead.
        CDocumentStorage storage(doc);
        return storage.OnOpenDocument(m_path);
    }

    Fract64 Value(const CValueSet* set, uint16_t number, int k, int period) const
    {
        // Starts as NaN so that a cell nothing writes to cannot pass for an amount of 0. Period -1
        // reads the value valid for the whole year.
        Fract64 v = Fract64::NaN();
        set->GetValueDirect(v, MakeFieldId(number, k), period, 0);
        return v;
    }
    // The text stored, as the file keeps it.
    std::string Text(const CValueSet* set, rub::FieldId id, int period = -1) const
    {
        std::string text;
        // An item the set holds no value for gives an empty string, the same as an empty text, so
        // these checks do not tell the two apart.
        if (const CRubValue* value = set->GetRubValue(id))
            value->Series(0).GetText(text, period, 0);
        return text;
    }
    // The global entered value; the women's with kSecondSex.
    Fract64 Global(const CValueSet* set, rub::FieldId id) const
    {
        Fract64 v = Fract64::NaN();
        // Series 0 holds the common or men's value and series 2 the women's, chosen by the
        // kSecondSex bit of the field's number.
        if (const CRubValue* value = set->GetRubValue(id))
            value->Series((uint32_t(id) & rub::kSecondSex) ? 2 : 0).GetValue(v, -1, 0);
        return v;
    }

    std::string m_dir;
    std::string m_path;
    OldDocument m_doc;
    std::array<OldDatabase, 3> m_dbs;
};

TEST_F(OldDocumentTest, ConvertsEmployeesSalariesGroupsFundsAndCompany)
{
    // The personal deduction 250 is computed from the rate of field 61.
    m_doc.deductionTexts[0] = {kCalcOldRefByte, char(1 + 2), char(61 + 2)};
    // Written once the formula above is in m_doc, otherwise the file would carry deduction 250
    // without it.
    Write();
    std::vector<std::string> listed;
    // The callback copies the lines while the dialog is open, because its state is not at hand
    // once it has been answered.
    TestUi().ExpectDialog(
        CRubriquesPersonnellesState::kTemplate, platform::kOk,
        [&](platform::DialogState& s) { listed = dynamic_cast<CRubriquesPersonnellesState&>(s).GetLines(); });
    CDuzazoreDoc doc;
    ASSERT_TRUE(Open(doc));
    EXPECT_TRUE(TestUi().Verify());
    // The converted document takes the .sal6 name beside the old file and counts as modified:
    // nothing has been saved under that name yet.
    EXPECT_EQ(doc.GetPathName(), m_dir + "/ATELIER.sal6");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetYear(), 2025);

    // Personal deductions past the counts (one each side) are dropped.
    EXPECT_NE(doc.GetTable().FindByNumber(MakeFieldId(kPerso1, rub::kValeur)), nullptr);
    EXPECT_EQ(doc.GetTable().FindByNumber(MakeFieldId(kPerso2, rub::kValeur)), nullptr);
    ASSERT_EQ(listed.size(), 1u);
    // Compared from the tab on, which leaves the line's first column out of the test.
    EXPECT_EQ(listed[0].substr(listed[0].find('\t')), "\tCotisation syndicale");

    // Company: its name, the letters it lacks, the AVS ages of men and women.
    const CValueSet* company = doc.GetCompany();
    EXPECT_EQ(Text(company, MakeFieldId(kRaison, rub::kValeur)), "Atelier Mobile SA");
    // The alphabet without A, M and S, the capitals of "Atelier Mobile SA". Letters the name has
    // in lower case alone, such as E, L and T, remain.
    EXPECT_EQ(Text(company, MakeFieldId(kLettres, rub::kValeur)), "BCDEFGHIJKLNOPQRTUVWXYZ");
    EXPECT_EQ(Global(company, MakeFieldId(kAgeAvs, rub::kValeur)), Fract64(65));
    EXPECT_EQ(Global(company, MakeFieldId(kAgeAvs, rub::kValeur) | rub::kSecondSex), Fract64(64));

    // Groups of slots 0, 1 and 5 with their codes (texts 2, 1, 3, 4).
    ASSERT_EQ(doc.GetGroupCount(), 3);
    // A group's number is 300 plus its old slot, so slot 1 gives 301 and slot 5 gives 305,
    // whatever its place in the list.
    EXPECT_EQ(doc.GetGroupNumber(1), 301);
    EXPECT_EQ(doc.GetGroupNumber(2), 305);
    EXPECT_EQ(Text(doc.GetGroup(0), rub::SpecialFieldId(30)), "n2");
    const CValueSet* atelier = doc.GetGroup(1);
    EXPECT_EQ(doc.GetGroupName(1), "Atelier");
    // The literal "2134" is indexed by the code, so the four expected texts are a2, a1, a3 and a4:
    // the first two old texts change places.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(Text(atelier, rub::SpecialFieldId(30 + c)), std::string("a") + "2134"[c]);

    // Funds by their old numbers.
    const CAssurance* sickness = doc.GetFunds(CDuzazoreDoc::kFundsSickness).FindByOldNumber(3);
    const CAssurance* lpp = doc.GetFunds(CDuzazoreDoc::kFundsLpp).FindByOldNumber(7);
    ASSERT_NE(sickness, nullptr);
    ASSERT_NE(lpp, nullptr);
    EXPECT_EQ(sickness->GetName(), "Maladie SA");
    EXPECT_EQ(sickness->GetValue(CAssurance::kRate, CAssurance::kMan), Fract64(120, 2));
    EXPECT_EQ(sickness->GetValue(CAssurance::kRate, CAssurance::kWoman), Fract64(140, 2));
    EXPECT_EQ(lpp->GetValue(CAssurance::kDeduction, CAssurance::kMan), Fract64(2520000, 2));
    // Field 21 is called a deduction in the old database but is read back as the women's maximum.
    EXPECT_EQ(lpp->GetValue(CAssurance::kMaximum, CAssurance::kWoman), Fract64(2400000, 2));  // 0 + field 21

    // Employees, sorted by name.
    ASSERT_EQ(doc.GetEmployeeCount(), 2);
    // Berset was written second and comes first after sorting, so an index here is not a record's
    // place in the old database.
    const CValueSet* berset = doc.GetEmployee(0);
    const CValueSet* muller = doc.GetEmployee(1);
    EXPECT_EQ(Text(muller, MakeFieldId(1, rub::kValeur)), "Muller");
    EXPECT_EQ(Value(muller, kSexe, rub::kValeur, -1), Fract64(1));  // 2 reads 1
    EXPECT_EQ(Value(muller, kNation, rub::kValeur, -1), Fract64(0));
    EXPECT_EQ(Value(berset, kNation, rub::kValeur, -1), Fract64(-2));
    EXPECT_EQ(Text(muller, MakeFieldId(kPays, rub::kValeur)), "");
    // A country that is recognised moves to the nationality and leaves its text empty, as for
    // Muller above; an unknown one keeps its text so that nothing typed is lost.
    EXPECT_EQ(Text(berset, MakeFieldId(kPays, rub::kValeur)), "Atlantide");
    // The old fund number is replaced by the identifier of the fund converted from it, so the
    // funds have to exist before an employee can be linked to them.
    EXPECT_EQ(Text(muller, MakeFieldId(kLpp, rub::kValeur)), lpp->GetIdent());
    EXPECT_EQ(Text(muller, MakeFieldId(kMaladie, rub::kValeur)), sickness->GetIdent());
    EXPECT_EQ(Text(berset, MakeFieldId(kLpp, rub::kValeur)), "");  // no fund of number 8
    // The old slot becomes the group's number, 300 + 1 for Muller and 300 + 5 for Berset.
    EXPECT_EQ(Value(muller, 4, rub::kValeur, -1), Fract64(301));
    EXPECT_EQ(Value(berset, 4, rub::kValeur, -1), Fract64(305));

    // Salaries: global values, January, February locked.
    EXPECT_EQ(Value(muller, kTaux, rub::kValeur, -1), Fract64(525, 2));
    // 2550 / 60 = 42.5 hours, held as 425 with one decimal.
    EXPECT_EQ(Value(muller, kHeures, rub::kQuantite, 0), Fract64(425, 1));  // 2550 minutes
    EXPECT_EQ(Value(muller, kRetenue, rub::kValeur, 0), Fract64(-12000, 2));
    EXPECT_EQ(Value(muller, kSalaire, rub::kValeur, 0), Fract64(520000, 2));
    EXPECT_EQ(Value(muller, kBareme, rub::kValeur, -1), Fract64(2));  // tariff 3
    // What the old file computed stays computed: 60.00 and 45.00, not the
    // 52.50 and 5.25 of a recalculation.
    const CRubrique* perso = doc.GetTable().FindByNumber(MakeFieldId(kPerso1, rub::kValeur));
    // The old formula was a reference byte followed by 1 + 2 and 61 + 2, that is database 1 and
    // field 61, each stored two higher. It is rewritten as a reference to the item that took over
    // field 61, by its identifier.
    EXPECT_EQ(perso->GetField(rub::kValeur)->calcul.GetText(), "\x04TAUXHORA1");
    // Unlike field 133 above, the personal deduction keeps its positive sign: 45.00 in the old
    // file and 45.00 here.
    EXPECT_EQ(Value(muller, kPerso1, rub::kValeur, 0), Fract64(4500, 2));
    EXPECT_EQ(Value(muller, kPrime, rub::kValeur, 0), Fract64(6000, 2));
    Fract64 entered;
    // Read again among the entered values alone. NaN shows that the 60.00 is stored as a computed
    // result, so a later recalculation may replace it.
    muller->GetValueDirect(entered, MakeFieldId(kPrime, rub::kValeur), 0, CDataBlock::kEnteredOnly);
    EXPECT_TRUE(entered.IsNaN());
    EXPECT_EQ(Value(muller, kSalaire, rub::kValeur, 1), Fract64(530000, 2));
    Fract64 lock;
    muller->GetValue(lock, rub::SpecialFieldId(rub::kSpecialSalaryLock), 1, 0);
    EXPECT_EQ(lock, Fract64(1));
    // The variable still holds February's 1, so NaN here means that January's lock was really read
    // and found empty.
    muller->GetValue(lock, rub::SpecialFieldId(rub::kSpecialSalaryLock), 0, 0);
    EXPECT_TRUE(lock.IsNaN());
    EXPECT_EQ(Value(berset, kSalaire, rub::kValeur, 0), Fract64(410000, 2));
}

// In the maker's mode, the first ten locked salaries show what a
// recalculation would change; the document keeps the old file's amounts.
TEST_F(OldDocumentTest, MakerSeesWhatARecalculationWouldChangeInTheFirstTenLockedSalaries)
{
    // Eleven locked months: February's record and March to December.
    m_dbs[1].records[2].push_back({101, 0, Fract64(6000, 2)});
    // Codes -12 to -3 are December back to March, periods 11 down to 2. With February's record
    // that makes eleven locked months, one more than the report shows. They are added in falling
    // order, yet the report lists them by rising month.
    for (int16_t code = -12; code <= -3; ++code)
        m_dbs[1].records.push_back(Record({{1, int32_t(1)}, {2, code}, {101, Fract64(6000, 2)}}));
    Write();
    std::vector<CSalaryChangeReport::Changes> shown;
    // The viewer takes the place of the report's display and keeps what would have been shown.
    CSalaryChangeReport::Instance().SetViewer(
        [&](const CSalaryChangeReport::Changes& c) { shown.push_back(c); });
    // The user's mode comes first and must show nothing; the amounts are checked in both modes,
    // since the report must not change the document.
    for (const bool maker : {false, true}) {
        SCOPED_TRACE(maker);
        shown.clear();
        CDocumentContext::Get().makerMode = maker;
        TestUi().ExpectDialog(CRubriquesPersonnellesState::kTemplate, platform::kOk);
        CDuzazoreDoc doc;
        ASSERT_TRUE(Open(doc));
        EXPECT_TRUE(TestUi().Verify());
        const CValueSet* muller = doc.GetEmployee(1);
        // 5.25 x 10 = 52.50 once recalculated; 60.00 as the old file computed it.
        for (int period = 1; period < 12; ++period)
            EXPECT_EQ(Value(muller, kPrime, rub::kValeur, period), Fract64(6000, 2)) << period;
        if (!maker) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        // Ten of the eleven: February to November are shown, M2 to M11, and December is left out.
        ASSERT_EQ(shown.size(), 10u);
        EXPECT_EQ(shown[0].employee, "MULLER Anna");
        EXPECT_EQ(shown[0].period, "M2");
        EXPECT_EQ(shown[9].period, "M11");
        // The item is named after the old field table's entry 101.
        EXPECT_EQ(shown[0].text, "*\xA6N101\xA6"
                                 "60.00\xA6"
                                 "52.50\n");
    }
    // The report is a single shared object and its viewer refers to a local vector, so it has to
    // be reset before this test ends.
    CSalaryChangeReport::Instance().Reset();
    CDocumentContext::Get().makerMode = false;
}

// A working copy of the employee database, left by a crash, is read instead
// of the file's, and the user is told its date.
TEST_F(OldDocumentTest, WorkingCopyOfTheEmployeeDatabaseIsReadFirst)
{
    Write();
    std::string workingCopy;
    {
        // A first opening whose only purpose is to learn the path of the working copy. It is
        // closed properly so that the next opening finds no leftover but the one made below.
        TestUi().ExpectDialog(CRubriquesPersonnellesState::kTemplate, platform::kOk);
        CDuzazoreDoc probe;
        CDocumentStorage storage(probe);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        workingCopy = storage.WorkingCopy();
        ASSERT_TRUE(storage.OnCloseDocument());
    }
    // The working copy's companion folder has its path with the extension .SL, as ATELIER.SL goes
    // with ATELIER.sal.
    const std::string folder = ChangeExtension(workingCopy, ".SL");
    std::filesystem::create_directories(folder);
    OldDatabase working = Employees();
    // The third employee exists only in the working copy, so the count of 3 below proves which
    // database was read.
    working.records.push_back(Record({{0, int32_t(3)}, {1, "Zurbriggen"}}));
    ASSERT_TRUE(working.Write(MakeNestedPath(folder, ".D~0")));
    TestUi().ExpectDialog(CRubriquesPersonnellesState::kTemplate, platform::kOk);
    TestUi().ExpectMessage(CDocumentStorage::kMsgWorkingSave);
    CDuzazoreDoc doc;
    ASSERT_TRUE(Open(doc));
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(doc.GetEmployeeCount(), 3);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_NE(TestUi().Boxes().back().text.find(m_path), std::string::npos);

    // A file opened read-only reads no working copy.
    chmod(m_path.c_str(), 0444);
    // The message expected is now the read-only one instead of the one about the working copy, and
    // the count goes back to the 2 employees of the file itself.
    TestUi().ExpectDialog(CRubriquesPersonnellesState::kTemplate, platform::kOk);
    TestUi().ExpectMessage(CDocumentStorage::kMsgReadOnly);
    CDuzazoreDoc readOnly;
    ASSERT_TRUE(Open(readOnly));
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(readOnly.GetEmployeeCount(), 2);
    chmod(m_path.c_str(), 0644);
}

// The file read, what the user is told, and whether it opens.
struct FailureCase {
    const char* name;
    std::function<void(OldDocument&)> change;
    // Message numbers in the order they must appear, before any handing over to the previous
    // program.
    std::vector<int> messages;
    // The previous program is tried for this file, after the messages.
    bool handedOver = false;
    bool loaded = false;
    bool makerMode = false;
    bool suiteMode = false;
};

TEST_F(OldDocumentTest, HeaderVersionsAndYear)
{
    const std::vector<FailureCase> cases = {
        {"bad header", [](OldDocument& d) { d.magic = 0x1234; }, {CDuzazoreDoc::kMsgBadFormat}},
        {"3.9", [](OldDocument& d) { d.major = 3, d.minor = 9; }, {CDuzazoreDoc::kMsgOldFileTooOld}, true},
        {"4.5", [](OldDocument& d) { d.major = 4, d.minor = 5; }, {CDuzazoreDoc::kMsgOldFileTooOld}, true},
        {"4.6", [](OldDocument& d) { d.major = 4, d.minor = 6; }, {}, false, true},
        {"5.0", [](OldDocument& d) { d.major = 5, d.minor = 0; }, {}, false, true},
        {"7.1.70",
         [](OldDocument& d) {
             d.writer = {7, 1, 70};
         },
         {CDuzazoreDoc::kMsgVersionTooNew}},
        {"2005", [](OldDocument& d) { d.year = 2005; }, {CDuzazoreDoc::kMsgOldYear}, true},
        {"2005 maker", [](OldDocument& d) { d.year = 2005; }, {}, false, true, true},
        {"2100", [](OldDocument& d) { d.year = 2100; }, {CDuzazoreDoc::kMsgYearNotHandled}},
        {"256 maker",
         [](OldDocument& d) { d.year = 256; },
         {CDuzazoreDoc::kMsgYearNotHandled},
         false,
         false,
         true},
        {"suite 2006",
         [](OldDocument& d) { d.year = 2006; },
         {CDuzazoreDoc::kMsgOldSuiteYear},
         true,
         false,
         false,
         true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case, so that one case's header cannot leak into the next. It
        // replaces the one SetUp filled, groups included.
        OldDocument doc;
        c.change(doc);
        m_doc = doc;
        Write();
        // Both modes are assigned in every round, including back to false, because the context is
        // shared by the cases.
        CDocumentContext::Get().makerMode = c.makerMode;
        CDocumentContext::Get().suiteMode = c.suiteMode;
        CDocumentContext::Get().programFolder = "/opt/salaires";
        for (const int m : c.messages)
            TestUi().ExpectMessage(m);
        if (c.handedOver) {
            // The start is made to fail, which brings the message that there is no previous
            // program.
            TestUi().ExpectStart("duzazore", false);
            TestUi().ExpectMessage(CDocumentStorage::kMsgNoPreviousProgram);
        }
        // The list of personal items appears only when the conversion goes through, so a refused
        // file must not open that dialog.
        if (c.loaded && !c.suiteMode)
            TestUi().ExpectDialog(CRubriquesPersonnellesState::kTemplate, platform::kOk);
        CDuzazoreDoc converted;
        EXPECT_EQ(Open(converted), c.loaded);
        EXPECT_TRUE(TestUi().Verify());
        if (c.handedOver) {
            const auto starts = TestUi().Starts();
            ASSERT_FALSE(starts.empty());
            // The suite has a previous program of its own name. The expectation queued above reads
            // "duzazore" for both, so this check of the arguments is what tells them apart.
            const std::string program = c.suiteMode ? "duzazore-vk" : "duzazore";
            EXPECT_EQ(starts.back().request.argv,
                      (std::vector<std::string>{"/opt/salaires/" + program, m_path, "/vkopen"}));
        }
        // The marker must be gone after a success and after a refusal alike; a marker left behind
        // belongs to an opening that was broken off, as in
        // UnreadableEmployeeDatabaseRestartsThroughTheRecovery.
        EXPECT_FALSE(std::filesystem::exists(CDocumentStorage::LoadMarker(m_path)));
    }
}

TEST_F(OldDocumentTest, MissingPatchAndDamagedArchive)
{
    Write();
    std::filesystem::remove(m_dir + "/PATCH45.SAL6");
    TestUi().ExpectMessage(CDocumentStorage::kMsgPatchMissing);
    CDuzazoreDoc first;
    EXPECT_FALSE(Open(first));

    WritePatchModel(m_dir + "/patch45.sal6");  // found in any case
    // The patch model is back by now, so the failure that follows can come only from the archive,
    // cut to half its bytes. The databases beside it stay intact.
    std::vector<uint8_t> bytes = m_doc.Bytes();
    bytes.resize(bytes.size() / 2);
    std::ofstream(m_path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    TestUi().ExpectMessage(CDocumentStorage::kMsgOldUnreadable);
    CDuzazoreDoc second;
    EXPECT_FALSE(Open(second));
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_FALSE(std::filesystem::exists(CDocumentStorage::LoadMarker(m_path)));
}

TEST_F(OldDocumentTest, UnreadableEmployeeDatabaseRestartsThroughTheRecovery)
{
    Write();
    // Written over after Write, which leaves the archive and the other databases readable: the
    // failure comes from the employees alone.
    std::ofstream(m_dir + "/ATELIER.SL/ATELIER.DB0", std::ios::trunc) << "damaged";
    TestUi().ExpectMessage(CDocumentStorage::kMsgDatabaseUnreadable);
    // The recovery dialog follows the message, and cancelling it leaves the document unopened.
    TestUi().ExpectDialog(CSosOpenState::kTemplate, platform::kCancel);
    CDuzazoreDoc doc;
    EXPECT_FALSE(Open(doc));
    EXPECT_TRUE(TestUi().Verify());
    // Unlike the other refusals, this one leaves the load marker in place.
    EXPECT_TRUE(std::filesystem::exists(CDocumentStorage::LoadMarker(m_path)));
}

TEST_F(OldDocumentTest, ShortEmployeeDatabaseTakesThePreviousCopy)
{
    // The archive announces 3 employees while the database holds 2. This gap is what makes the
    // conversion look for an earlier copy.
    m_doc.employeeCount = 3;
    Write();
    OldDatabase previous = Employees();
    previous.records.push_back(Record({{0, int32_t(3)}, {1, "Zurbriggen"}}));
    // The previous copy has the same file name in a folder ending in .S~ beside ATELIER.SL. It
    // holds all 3 announced employees, so it is taken.
    std::filesystem::create_directory(m_dir + "/ATELIER.S~");
    ASSERT_TRUE(previous.Write(m_dir + "/ATELIER.S~/ATELIER.DB0"));
    TestUi().ExpectMessage(CDocumentStorage::kMsgEmployeesLost);
    TestUi().ExpectDialog(CRubriquesPersonnellesState::kTemplate, platform::kOk);
    CDuzazoreDoc doc;
    ASSERT_TRUE(Open(doc));
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(doc.GetEmployeeCount(), 3);
    // The message gives both counts, the 2 found and the 3 announced. It is looked up as the first
    // box shown.
    EXPECT_NE(TestUi().Boxes().front().text.find("2 personnes \nsur les 3"), std::string::npos);
}

TEST_F(OldDocumentTest, CompanionArchiveIsPreferred)
{
    Write();
    // A copy that differs from the main archive by the company's name alone, so the name read back
    // tells which archive was used.
    OldDocument companion = m_doc;
    companion.companyName = "Atelier du Lac";
    const std::vector<uint8_t> bytes = companion.Bytes();
    // Placed in the companion folder that Write has just made, under a lower-case name, although
    // the databases beside it are in capitals.
    std::ofstream(m_dir + "/ATELIER.SL/atelier.sa", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    TestUi().ExpectDialog(CRubriquesPersonnellesState::kTemplate, platform::kOk);
    CDuzazoreDoc doc;
    ASSERT_TRUE(Open(doc));
    EXPECT_EQ(Text(doc.GetCompany(), MakeFieldId(kRaison, rub::kValeur)), "Atelier du Lac");
}

// Every file of a folder with its content.
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // A folder is recorded as the word "dir" and a file by its whole content, so comparing two
        // snapshots shows anything added, removed or altered, empty folders included.
        files[entry.path().string()] = entry.is_regular_file()
                                           ? std::string(std::istreambuf_iterator<char>(in), {})
                                           : std::string("dir");
    }
    return files;
}

TEST_F(OldDocumentTest, CompanionFolderIsLeftAloneAndTheSavedFileOpensNext)
{
    Write();
    // Taken after Write and before opening, so that the comparison covers the conversion alone.
    const auto before = Snapshot(m_dir + "/ATELIER.SL");
    TestUi().ExpectDialog(CRubriquesPersonnellesState::kTemplate, platform::kOk);
    CDuzazoreDoc converted;
    CDocumentStorage storage(converted);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    EXPECT_EQ(Snapshot(m_dir + "/ATELIER.SL"), before);
    // Saved under the .sal6 name the conversion gave; the old file and its folder are still there
    // for the second opening.
    ASSERT_TRUE(storage.OnSaveDocument(converted.GetPathName()));
    ASSERT_TRUE(storage.OnCloseDocument());

    CDuzazoreDoc reopened;
    // No dialog is queued for this opening: the saved document is loaded as it is, without
    // converting the old one again.
    ASSERT_TRUE(Open(reopened));
    // the .sal opens the .sal6 now
    EXPECT_EQ(reopened.GetPathName(), m_dir + "/ATELIER.sal6");
    // The saved file carries the current format, while the document in memory still has the
    // version it was converted with. Setting it here keeps that from counting as a difference.
    converted.SetFileVersion(CDuzazoreDoc::kFormatMajor, CDuzazoreDoc::kFormatMinor,
                             CDuzazoreDoc::kFormatBuild);
    EXPECT_EQ(CompareDocuments(converted, reopened), std::vector<std::string>());
    EXPECT_TRUE(TestUi().Verify());
}

// Three folders with a list-like extension are tried. In ATELIER.$B0 the list goes but the user's
// notes keep the folder alive; ATELIER.$B1 holds nothing but a list, so it goes as a whole, its
// capitals notwithstanding; Photos.$2020 lies outside the companion folder and is not touched.
TEST_F(OldDocumentTest, OldListFoldersOfTheDatabasesGo)
{
    // An old writer version is set for this test; the file still opens.
    m_doc.writer = {2, 6, 50};
    Write();
    const std::string lists = m_dir + "/ATELIER.SL/ATELIER.$B0";
    std::filesystem::create_directories(lists);
    std::ofstream(lists + "/acc01.acc") << "list";
    std::ofstream(lists + "/notes.txt") << "mine";
    std::filesystem::create_directory(m_dir + "/ATELIER.SL/ATELIER.$B1");
    std::ofstream(m_dir + "/ATELIER.SL/ATELIER.$B1/ACC02.ACC") << "list";
    std::filesystem::create_directory(m_dir + "/Photos.$2020");
    TestUi().ExpectDialog(CRubriquesPersonnellesState::kTemplate, platform::kOk);
    CDuzazoreDoc doc;
    ASSERT_TRUE(Open(doc));
    EXPECT_FALSE(std::filesystem::exists(lists + "/acc01.acc"));
    EXPECT_TRUE(std::filesystem::exists(lists + "/notes.txt"));
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/ATELIER.SL/ATELIER.$B1"));
    EXPECT_TRUE(std::filesystem::exists(m_dir + "/Photos.$2020"));
}

// The model and patch model the program installs take an older file over.
TEST_F(OldDocumentTest, TheInstalledPatchModelConvertsAnOldFile)
{
    // SetUp has already written small models under these two names, so the copy must overwrite
    // them or the test would use those instead.
    for (const char* file : {"MODELE6.SAL6", "PATCH45.SAL6"})
        std::filesystem::copy_file(platform::ProgramFolder() + "/" + file, m_dir + "/" + file,
                                   std::filesystem::copy_options::overwrite_existing);
    // The employer's side is an array of its own, field 186, again with one element. It needs both
    // the field's description and a value in January's record.
    m_dbs[1].fields.push_back({186, "PERSO EMPLOYEUR", FIELDLONGLONG, 1});
    m_dbs[1].records[1].push_back({186, 0, Fract64(3000, 2)});
    // The monthly salary counts for the gross salary, AVS, LAA, LPP,
    // sickness and the tax at source.
    m_doc.fieldEntries[100].detFlags = 0x1 | 0x2 | 0x8 | 0x10 | 0x20 | 0x40;
    Write();
    std::vector<std::string> listed;
    TestUi().ExpectDialog(
        CRubriquesPersonnellesState::kTemplate, platform::kOk,
        [&](platform::DialogState& s) { listed = dynamic_cast<CRubriquesPersonnellesState&>(s).GetLines(); });
    CDuzazoreDoc doc;
    ASSERT_TRUE(Open(doc));
    EXPECT_TRUE(TestUi().Verify());
    ASSERT_EQ(doc.GetEmployeeCount(), 2);
    const CValueSet* muller = doc.GetEmployee(1);
    EXPECT_EQ(doc.GetEmployeeName(1), "MULLER Anna");
    EXPECT_EQ(doc.GetGroupName(doc.FindGroupIndex(301)), "Atelier");
    const CRubriqueTable& table = doc.GetTable();
    rub::FieldId id = 0;
    // The installed model numbers its items in its own way, so the item is found by the old field
    // it took over and its number comes back in id.
    ASSERT_NE(table.FindByGralmSource(1, 100, id), nullptr);
    EXPECT_EQ(Value(muller, rub::NumberOf(id), rub::kValeur, 0), Fract64(520000, 2));
    // Its bases by their classes, AC and the professional contribution as AVS.
    const CRubrique* monthly = table.FindByNumber(id);
    // Eight bases from six flags: AC and the professional contribution have no flag of their own
    // here and follow the one for AVS.
    EXPECT_EQ(monthly->GetDeterminantFor(-1),
              "|QQ2AXE6I|SAKDKSIW|V4LVQCJW|M4R2PF4U|D16EP6ZC|HVPZPFET|NBJKY5JZ|JUJW65U6|");
    // One personal deduction of each side is used: the second is dropped.
    const CRubrique* personal = table.FindById("PERSO250");
    ASSERT_NE(personal, nullptr);
    EXPECT_EQ(table.FindById("PERSO251"), nullptr);
    EXPECT_EQ(table.FindById("PERSO200"), nullptr);  // no data entry used
    EXPECT_NE(table.FindById("PERSO280"), nullptr);
    EXPECT_EQ(Value(muller, personal->GetNumero(), rub::kValeur, 0), Fract64(4500, 2));
    // The amounts of fields 185 and 186 meet on one item: 45.00 as the employee's value and 30.00
    // as the employer's.
    EXPECT_EQ(Value(muller, personal->GetNumero(), rub::kEValeur, 0), Fract64(3000, 2));
    ASSERT_FALSE(listed.empty());
    // Searched by its ending instead of by its place, so the test holds whatever else the
    // installed model puts in the list.
    EXPECT_NE(std::find_if(listed.begin(), listed.end(),
                           [](const std::string& line) { return line.ends_with("\tCotisation syndicale"); }),
              listed.end());
}

}  // namespace
