// Computing a period of a value set: the salary lock, month-to-month
// allowances, passes over calculations whose inputs come later, values of
// the company and the group, data values fixed into the period, partial
// calculation after a model update and what it reaches, what a reading of
// yearly values uses, the sex handed to calculations, and the recalculation
// of a group an employee joins.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "duzazore/calc/CCalcDebugState.h"
#include "duzazore/calc/CCalcTrace.h"
#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/tests/ValueTestSupport.h"
#include "testsupport/TestUi.h"

using namespace rub;

namespace {

constexpr int kAllKinds = kDonnee | kIndemnite | kDeduction | kBase;
constexpr auto kRespectLock = CValueSet::CalcMode::RespectLock;
constexpr auto kIgnoreLock = CValueSet::CalcMode::IgnoreLock;
constexpr auto kEverything = CValueSet::CalcMode::Everything;
constexpr auto kFix = CValueSet::FinalPass::Fix;
constexpr auto kSkip = CValueSet::FinalPass::Skip;

class ValueSetCalculateTest : public calctest::CalcEval {
protected:
    void SetUp() override
    {
        CalcEval::SetUp();
        CRubrique* sex = AddDatum(1, "SEXEAAAA", "Sexe");
        sex->SetSpecialId(3);
        CRubrique* lock = AddItem(2, "LOCKAAAA", kDonnee, "Bloque");
        lock->SetModes(kModeNumerique | kAllOwners | kModeDetermUsed);
        lock->SetSpecialId(34);
        table.BuildSpecialIndex();
    }
    void TearDown() override
    {
        CalcTraceState().Reset();
        CalcEval::TearDown();
    }

    CRubrique* AddAllowance(uint16_t number, const std::string& ident, const std::string& name,
                            uint32_t extra = 0)
    {
        CRubrique* item = AddItem(number, ident, kIndemnite, name);
        item->SetModes(kAllOwners | kModeValeurUsed | extra);
        return item;
    }
    void Define(CRubrique* item, int k, const std::string& source)
    {
        item->GetField(k)->calcul.SetText(Compile(source), &table);
    }
    static FieldId Id(const CRubrique* item, int k = kValeur) { return MakeFieldId(item->GetNumero(), k); }
    // What the set computed for the period, "empty" when nothing.
    static std::string Computed(const CValueSet& set, const CRubrique* item, int period, int k = kValeur)
    {
        Fract64 v;
        set.GetValueDirect(v, Id(item, k), period, CDataBlock::kComputedOnly);
        return Show(v);
    }
    static std::string Entered(const CValueSet& set, const CRubrique* item, int period, int k = kValeur)
    {
        Fract64 v;
        set.GetValueDirect(v, Id(item, k), period, CDataBlock::kEnteredOnly);
        return Show(v);
    }
    std::string Read(const CRubrique* item, int period, int k = kValeur)
    {
        Fract64 v;
        employee->GetValue(v, Id(item, k), period, 0);
        return Show(v);
    }
    // The numbers of the items a model update reaches, in their order.
    std::vector<uint16_t> UpdateReach()
    {
        std::vector<uint16_t> numbers;
        for (const CRubrique* item : table.GetUpdateReach())
            numbers.push_back(item->GetNumero());
        return numbers;
    }
    std::string ReadText(const CRubrique* item, int period)
    {
        std::string text;
        employee->GetText(text, Id(item), period, 0);
        return text;
    }
};

TEST_F(ValueSetCalculateTest, ALockedPeriodIsLeftAsItIs)
{
    CRubrique* pay = AddAllowance(10, "PAYAAAAA", "Paie");
    Define(pay, kValeur, "100");
    employee->SetValue(Fract64(1), SpecialFieldId(34), 2, 0);
    employee->SetValue(Fract64(1), SpecialFieldId(34), 3, 0);

    EXPECT_EQ(1, employee->Calculate(2, kAllKinds, kRespectLock, kFix));
    EXPECT_EQ(0, employee->GetSalaryMarker(2));
    EXPECT_EQ("empty", Computed(*employee, pay, 2));
    EXPECT_FALSE(employee->GetRubValue(Id(pay))->Series(0).HasData());

    // Any other mode ignores the lock.
    EXPECT_EQ(1, employee->Calculate(3, kAllKinds, kIgnoreLock, kFix));
    EXPECT_EQ(1, employee->GetSalaryMarker(3));
    EXPECT_EQ("100.00", Computed(*employee, pay, 3));

    // Clearing the salary unlocks the period.
    employee->ClearSalary(2, kIndemnite);
    Fract64 lock;
    employee->GetValue(lock, SpecialFieldId(34), 2, 0);
    EXPECT_EQ("0.00", Show(lock));
    EXPECT_EQ(1, employee->Calculate(2, kAllKinds, kRespectLock, kFix));
    EXPECT_EQ(1, employee->GetSalaryMarker(2));
    EXPECT_EQ("100.00", Read(pay, 2));
}

TEST_F(ValueSetCalculateTest, MonthToMonthEntriesAreCarriedOnceIntoANewSalary)
{
    CRubrique* carried = AddAllowance(10, "CARRYAAA", "Avance", kModeReporte | kModeDetermUsed);
    CRubrique* plain = AddAllowance(11, "PLAINAAA", "Prime");
    employee->SetValue(Fract64(50), Id(carried), 0, 0);
    employee->SetValue(Fract64(3), Id(carried, kDeterminant), 0, 0);
    employee->SetValue(Fract64(9), Id(plain), 0, 0);
    ASSERT_EQ(1, employee->Calculate(0, kAllKinds, kRespectLock, kFix));

    // February's own entry stays; its empty ones get January's.
    employee->SetValue(Fract64(4), Id(carried, kDeterminant), 1, 0);
    ASSERT_EQ(1, employee->Calculate(1, kAllKinds, kRespectLock, kFix));
    EXPECT_EQ("50.00", Entered(*employee, carried, 1));
    EXPECT_EQ("4.00", Entered(*employee, carried, 1, kDeterminant));
    EXPECT_EQ("empty", Entered(*employee, plain, 1));
    EXPECT_EQ("50.00", Read(carried, 1));

    // Once February has its salary nothing is copied again.
    employee->SetValue(Fract64::NaN(), Id(carried), 1, 0);
    ASSERT_EQ(1, employee->Calculate(1, kAllKinds, kRespectLock, kFix));
    EXPECT_EQ("empty", Entered(*employee, carried, 1));

    // Without allowances in the kind mask the period gets no salary.
    ASSERT_EQ(1, employee->Calculate(2, kDonnee, kRespectLock, kFix));
    EXPECT_EQ(0, employee->GetSalaryMarker(2));
    EXPECT_EQ("empty", Entered(*employee, carried, 2));
}

TEST_F(ValueSetCalculateTest, InputsComputedByLaterItemsAreWaitedFor)
{
    // Each item reads one computed after it in item-number order.
    CRubrique* a = AddDatum(20, "AAAAAAAA", "A");
    CRubrique* b = AddDatum(21, "BBBBBBBB", "B");
    CRubrique* c = AddDatum(22, "CCCCCCCC", "C");
    Define(a, kValeur, "@Donnée:B + 1");
    Define(b, kValeur, "@Donnée:C * 2");
    Define(c, kValeur, "5");
    EXPECT_EQ(1, employee->Calculate(3, kAllKinds, kRespectLock, kSkip));
    EXPECT_EQ("11.00", Computed(*employee, a, 3));
    EXPECT_EQ("10.00", Computed(*employee, b, 3));
}

TEST_F(ValueSetCalculateTest, ChangedInputsReachCalculationsSetInAnyOrder)
{
    // A reads B, B reads C, C reads the entered salary; the calculations are
    // set in every order, so some lists are built before their inputs' are.
    CRubrique* salary = AddDatum(19, "SALAIREA", "Salaire");
    CRubrique* a = AddDatum(20, "AAAAAAAA", "A");
    CRubrique* b = AddDatum(21, "BBBBBBBB", "B");
    CRubrique* c = AddDatum(22, "CCCCCCCC", "C");
    struct Case {
        std::vector<std::pair<CRubrique*, const char*>> calculations;
        const char* before;
        const char* after;
    } cases[] = {
        {{{a, "@Donnée:B * 2"}, {b, "@Donnée:Salaire + 1"}}, "22.00", "42.00"},
        {{{b, "@Donnée:Salaire + 1"}, {a, "@Donnée:B * 2"}}, "22.00", "42.00"},
        {{{a, "@Donnée:B * 2"}, {b, "@Donnée:C + 1"}, {c, "@Donnée:Salaire + 1"}}, "24.00", "44.00"},
        {{{c, "@Donnée:Salaire + 1"}, {b, "@Donnée:C + 1"}, {a, "@Donnée:B * 2"}}, "24.00", "44.00"},
    };
    int period = 0;  // one per case
    for (const Case& t : cases) {
        for (CRubrique* item : {a, b, c})
            Define(item, kValeur, "");
        for (const auto& [item, source] : t.calculations)
            Define(item, kValeur, source);
        employee->SetValue(Fract64(10), Id(salary), period, 0);
        employee->Calculate(period, kAllKinds, kRespectLock, kSkip);
        EXPECT_EQ(t.before, Computed(*employee, a, period)) << "case " << period;
        employee->SetValue(Fract64(20), Id(salary), period, 0);
        employee->Calculate(period, kAllKinds, kRespectLock, kSkip);
        EXPECT_EQ(t.after, Computed(*employee, a, period)) << "case " << period;
        ++period;
    }
}

TEST_F(ValueSetCalculateTest, CalculationsThatNeverGetTheirInputsFail)
{
    CRubrique* a = AddDatum(20, "AAAAAAAA", "A");
    CRubrique* b = AddDatum(21, "BBBBBBBB", "B");
    CRubrique* c = AddDatum(22, "CCCCCCCC", "C");
    Define(a, kValeur, "@Donnée:B + 1");
    Define(b, kValeur, "@Donnée:A * 2");
    Define(c, kValeur, "7");
    EXPECT_EQ(0, employee->Calculate(3, kAllKinds, kRespectLock, kSkip));
    // What could be computed stays.
    EXPECT_EQ("7.00", Computed(*employee, c, 3));
    EXPECT_EQ(0, employee->IsValueUpToDate(Id(a), 3));
    EXPECT_EQ(0, employee->IsValueUpToDate(Id(b), 3));
}

TEST_F(ValueSetCalculateTest, OneItemsSubFieldsAreComputedInTheirOrder)
{
    // The Valeur reads the E.Valeur of its own item, computed after it.
    CRubrique* pay = AddAllowance(10, "PAYAAAAA", "Paie", kModeEValeurUsed | kModeDetermUsed);
    Define(pay, kValeur, "@E.Déd:Paie * 2");
    Define(pay, kEValeur, "@Déterm:Paie + 1");
    Define(pay, kDeterminant, "4");
    CRubValue* value = employee->GetRubValue(Id(pay), true);
    employee->MarkSalary(5);
    EXPECT_EQ(-2, value->Calculate(5, kIndemnite, employee.get(), 1, false));
    EXPECT_EQ("10.00", Computed(*employee, pay, 5));
    // Everything is computed: nothing to do.
    EXPECT_EQ(0, value->Calculate(5, kIndemnite, employee.get(), 1, false));
    // Another kind: nothing.
    employee->MarkSalary(6);
    EXPECT_EQ(0, value->Calculate(6, kDonnee, employee.get(), 1, false));
    EXPECT_EQ("empty", Computed(*employee, pay, 6));
}

TEST_F(ValueSetCalculateTest, RoundingToFiveCents)
{
    struct Case {
        int genre;
        uint32_t type;
        int k;
        const char* expected;
    };
    const Case cases[] = {
        {kIndemnite, 0, kValeur, "10.00"},      {kIndemnite, 0, kEValeur, "10.00"},
        {kIndemnite, 0, kDeterminant, "10.02"}, {kDonnee, kModeNumerique, kValeur, "10.00"},
        {kDonnee, kModeDate, kValeur, "10.02"},
    };
    uint16_t number = 30;
    for (const Case& c : cases) {
        CRubrique* item = AddItem(number, "ROUND" + std::to_string(number) + "A", c.genre,
                                  "Arrondi" + std::to_string(number));
        ++number;
        item->SetModes(kAllOwners | c.type | UsedBitOf(c.k));
        Define(item, c.k, "10.02");
    }
    ASSERT_EQ(1, employee->Calculate(4, kAllKinds, kRespectLock, kSkip));
    number = 30;
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Computed(*employee, table.FindByNumber(number), 4, c.k)) << number;
        ++number;
    }
}

TEST_F(ValueSetCalculateTest, ValuesOfTheCompanyAndTheGroupAreTakenOver)
{
    CRubrique* rate = AddDatum(20, "RATEAAAA", "Taux");
    CRubrique* bonus = AddDatum(21, "BONUSAAA", "Bonus");
    CRubrique* groupsOnly = AddDatum(22, "GROUPAAA", "Groupe");
    groupsOnly->SetModes(kModeNumerique | kModeGroupes | kModeEntreprise | kModeValeurUsed);
    CRubrique* bank = AddDatum(23, "BANKAAAA", "Banque", kModeAlpha);
    CRubrique* computedOnly = AddDatum(24, "COMPAAAA", "Calcul");
    CRubrique* allowance = AddAllowance(25, "ALLOWAAA", "Prime");

    company->SetValue(Fract64(10), Id(rate), -1, 0);
    company->SetValue(Fract64(10), Id(bonus), -1, 0);
    group->SetValue(Fract64(20), Id(bonus), -1, 0);
    company->SetValue(Fract64(30), Id(groupsOnly), -1, 0);
    company->SetText("BCV", Id(bank), -1, 0);
    company->SetValue(Fract64(40), Id(computedOnly), -1, CDataBlock::kComputed);
    group->SetValue(Fract64(50), Id(allowance), 3, 0);

    ASSERT_EQ(1, employee->Calculate(3, kAllKinds, kRespectLock, kSkip));
    EXPECT_EQ("10.00", Computed(*employee, rate, 3));
    EXPECT_EQ("20.00", Computed(*employee, bonus, 3));  // the group's comes last
    EXPECT_EQ("empty", Computed(*employee, groupsOnly, 3));
    EXPECT_EQ("empty", Computed(*employee, computedOnly, 3));
    EXPECT_EQ("50.00", Computed(*employee, allowance, 3));
    std::string text;
    employee->GetRubValue(Id(bank))->Series(0).GetText(text, 3, CDataBlock::kComputedOnly);
    EXPECT_EQ("BCV", text);
    // The employee's own entry still wins.
    employee->SetValue(Fract64(12), Id(rate), 3, 0);
    EXPECT_EQ("12.00", Read(rate, 3));
}

TEST_F(ValueSetCalculateTest, TheFinalPassFixesDataValuesIntoThePeriod)
{
    CRubrique* salary = AddDatum(20, "SALARYAA", "Salaire");
    CRubrique* address = AddDatum(21, "ADDRESSA", "Adresse", kModeAlpha);
    CRubrique* fixed = AddDatum(22, "FIXEDAAA", "Fixe", kModeNumerique | kModeFixee);
    CRubrique* own = AddDatum(23, "OWNAAAAA", "Propre");
    employee->SetValue(Fract64(400), Id(salary), -1, 0);
    employee->SetText("Rue 1", Id(address), -1, 0);
    employee->SetValue(Fract64(9), Id(fixed), -1, 0);
    employee->SetValue(Fract64(1), Id(own), -1, 0);
    employee->SetValue(Fract64(7), Id(own), 3, 0);

    ASSERT_EQ(1, employee->Calculate(3, kAllKinds, kRespectLock, kFix));
    employee->SetValue(Fract64(500), Id(salary), -1, 0);
    employee->SetText("Rue 2", Id(address), -1, 0);
    employee->SetValue(Fract64(10), Id(fixed), -1, 0);
    EXPECT_EQ("400.00", Read(salary, 3));
    EXPECT_EQ("500.00", Read(salary, 4));
    EXPECT_EQ("Rue 1", ReadText(address, 3));
    EXPECT_EQ("Rue 2", ReadText(address, 4));
    // A "Fixée" item is not fixed by the calculation that gave the period its
    // salary, but by the next one.
    EXPECT_EQ("10.00", Read(fixed, 3));
    EXPECT_EQ("7.00", Read(own, 3));
    EXPECT_EQ("empty", Computed(*employee, own, 3));

    ASSERT_EQ(1, employee->Calculate(3, kAllKinds, kRespectLock, kFix));
    employee->SetValue(Fract64(11), Id(fixed), -1, 0);
    EXPECT_EQ("10.00", Read(fixed, 3));
    EXPECT_EQ("400.00", Read(salary, 3));

    // Without the final pass nothing is fixed.
    ASSERT_EQ(1, employee->Calculate(5, kAllKinds, kRespectLock, kSkip));
    employee->SetValue(Fract64(600), Id(salary), -1, 0);
    EXPECT_EQ("600.00", Read(salary, 5));
}

TEST_F(ValueSetCalculateTest, AfterAModelUpdateOnlyWhatItChangedIsComputed)
{
    CRubrique* changed = AddDatum(20, "CHANGEDA", "Change");
    CRubrique* kept = AddDatum(21, "KEPTAAAA", "Garde");
    // The changed item reads one the update keeps: that one counts as
    // current though the employee holds nothing of it.
    Define(changed, kValeur, "@Donnée:Garde + 1");
    Define(kept, kValeur, "2");
    changed->SetValueReset(SlotOf(kValeur), 1);
    table.SetChangeCount(1);
    company->SetValue(Fract64(8), Id(kept), -1, 0);

    ASSERT_EQ(1, employee->Calculate(3, kAllKinds, kRespectLock, kSkip));
    EXPECT_EQ("9.00", Computed(*employee, changed, 3));
    EXPECT_EQ("empty", Computed(*employee, kept, 3));  // not even taken over
    // What the update keeps and holds nothing takes no value object.
    EXPECT_EQ(employee->GetRubValue(Id(kept)), nullptr);

    ASSERT_EQ(1, employee->Calculate(4, kAllKinds, kEverything, kSkip));
    EXPECT_EQ("8.00", Computed(*employee, kept, 4));
}

// The items whose yearly values a reading uses: the special fields, the
// fields read, what data items (computed for the year) read and wait on,
// and of other items only what is computed when read.
TEST_F(ValueSetCalculateTest, AReadingOfYearlyValuesUsesWhatItsItemsRead)
{
    AddDatum(20, "ENTEREDA", "Saisie");
    CRubrique* twice = AddDatum(21, "TWICEAAA", "Double");
    CRubrique* printed = AddDatum(22, "PRINTEDA", "Imprime");
    AddAllowance(10, "HOURSAAA", "Heures");
    CRubrique* pay = AddAllowance(11, "PAYAAAAA", "Paie");
    CRubrique* shown = AddDatum(23, "SHOWNAAA", "Montre");
    CRubrique* ofPay = AddDatum(24, "OFPAYAAA", "De la paie");
    CRubrique* named = AddAllowance(12, "NAMEDAAA", "Nomme");
    Define(twice, kValeur, "@Donnée:Saisie * 2");
    Define(printed, kValeur, "@Donnée:Double + 1");
    Define(pay, kValeur, "@Ind:Heures * 2");
    // The salary shown in the employees' table is read by that table only.
    Define(shown, kValeur, "@Ind:Paie");
    shown->SetSpecialId(kSpecialSalaryShown);
    table.BuildSpecialIndex();
    Define(ofPay, kValeur, "@Ind:Paie");
    Define(named, kNom, "@Donnée:Saisie");
    const auto inputs = [this](std::vector<const CRubrique*> read) {
        std::vector<FieldId> fields;
        for (const CRubrique* item : read)
            fields.push_back(Id(item));
        std::vector<CRubrique*> items;
        if (!table.FindYearlyInputs(fields, items))
            return std::string("unknown");
        std::string numbers;
        for (const CRubrique* item : items)
            numbers += std::to_string(item->GetNumero()) + " ";
        return numbers;
    };
    // The sex and the lock are special fields.
    EXPECT_EQ(inputs({printed}), "1 2 20 21 22 ");
    // The pay is computed for the month, not for the year.
    EXPECT_EQ(inputs({pay}), "1 2 11 ");
    // A datum computed from the pay waits on it and on what it reads.
    EXPECT_EQ(inputs({ofPay}), "1 2 10 11 24 ");
    // The name is computed when read.
    EXPECT_EQ(inputs({named}), "1 2 12 20 ");

    // What builds the names it reads, or a calculation with an effect beyond
    // its value anywhere, cannot be told.
    Define(twice, kValeur, "CONCATENE(0; 0; \"<13.1.1>: $\")");
    EXPECT_EQ(inputs({printed}), "unknown");
    EXPECT_EQ(inputs({pay}), "1 2 11 ");
    Define(AddAllowance(16, "WRITERAA", "Ecrit"), kValeur, "SETDATA(@Ind:Heures; @Ind:Paie)");
    EXPECT_EQ(inputs({pay}), "unknown");
}

TEST_F(ValueSetCalculateTest, AModelUpdateReachesWhatReadsTheChangedItemInAnyPeriod)
{
    CRubrique* base = AddBase(30, "BASEAVS1", "AVS|AHV");
    CRubrique* hours = AddAllowance(10, "HOURSAAA", "Heures");
    CRubrique* pay = AddAllowance(11, "PAYAAAAA", "Paie");
    CRubrique* bonus = AddAllowance(12, "BONUSAAA", "Bonus");
    CRubrique* total = AddAllowance(13, "TOTALAAA", "Total");
    CRubrique* carried = AddAllowance(14, "CARRIEDA", "Report");
    CRubrique* other = AddAllowance(15, "OTHERAAA", "Autre");
    pay->SetDeterminantForId("BASEAVS1", true);
    Define(pay, kValeur, "@Ind:Heures * 2");
    Define(bonus, kValeur, "@Ind:Paie + 1");
    Define(total, kQuantite, "@Ind:Bonus * 2");
    Define(carried, kValeur, "PRECEDENT(@Ind:Paie)");
    Define(base, kValeur, "CUMUL(\"AVS\")");
    Define(other, kValeur, "@Ind:Heures * 3");
    // A mark on an item without calculation reaches nothing.
    hours->SetValueReset(SlotOf(kValeur), 1);
    table.SetChangeCount(1);
    EXPECT_EQ(UpdateReach(), std::vector<uint16_t>());

    // The pay, what reads it through another item, in an earlier period or
    // through a cumulation, each in the sub-field that reads it.
    table.ClearValueResetMarks();
    pay->SetValueReset(SlotOf(kValeur), 1);
    table.SetChangeCount(1);
    EXPECT_EQ(UpdateReach(), (std::vector<uint16_t>{11, 12, 13, 14, 30}));
    EXPECT_TRUE(total->IsReachedByUpdate(kQuantite));
    EXPECT_FALSE(total->IsReachedByUpdate(kValeur));
    EXPECT_FALSE(other->IsReachedByUpdate(kValeur));

    // A special field that keywords read without naming it (the sex), or a
    // calculation reached that writes into other fields, reaches every
    // calculation.
    table.ClearValueResetMarks();
    EXPECT_FALSE(pay->IsReachedByUpdate(kValeur));
    CRubrique* sex = table.FindByNumber(1);
    Define(sex, kValeur, "1");
    sex->SetValueReset(SlotOf(kValeur), 1);
    table.SetChangeCount(1);
    EXPECT_EQ(UpdateReach(), (std::vector<uint16_t>{1, 11, 12, 13, 14, 15, 30}));
    table.ClearValueResetMarks();
    Define(AddAllowance(16, "WRITERAA", "Ecrit"), kValeur, "SETDATA(@Ind:Heures; @Ind:Paie)");
    pay->SetValueReset(SlotOf(kValeur), 1);
    table.SetChangeCount(1);
    EXPECT_EQ(UpdateReach(), (std::vector<uint16_t>{1, 11, 12, 13, 14, 15, 16, 30}));
}

TEST_F(ValueSetCalculateTest, AModelUpdateComputesWhatItReachesAfterWhatEachReads)
{
    // Each item reads the one numbered after it; the last one changed.
    CRubrique* a = AddAllowance(20, "AAAAAAAA", "A");
    CRubrique* b = AddAllowance(21, "BBBBBBBB", "B");
    CRubrique* c = AddAllowance(22, "CCCCCCCC", "C");
    CRubrique* hours = AddAllowance(10, "HOURSAAA", "Heures");
    Define(a, kValeur, "@Ind:B + 1");
    Define(b, kValeur, "@Ind:C * 2");
    Define(c, kValeur, "@Ind:Heures + 1");
    employee->SetValue(Fract64(4), Id(hours), 3, 0);
    ASSERT_EQ(1, employee->Calculate(3, kAllKinds, kRespectLock, kSkip));
    EXPECT_EQ("11.00", Computed(*employee, a, 3));

    Define(c, kValeur, "@Ind:Heures + 2");
    c->SetValueReset(SlotOf(kValeur), 1);
    table.SetChangeCount(1);
    EXPECT_EQ(UpdateReach(), (std::vector<uint16_t>{22, 21, 20}));
    employee->InvalidateUpdated(3);
    ASSERT_EQ(1, employee->Calculate(3, kAllKinds, kRespectLock, kSkip));
    EXPECT_EQ("6.00", Computed(*employee, c, 3));
    EXPECT_EQ("13.00", Computed(*employee, a, 3));

    // Items reading each other keep their numbers' order.
    table.ClearValueResetMarks();
    Define(c, kValeur, "@Ind:B + 1");
    c->SetValueReset(SlotOf(kValeur), 1);
    table.SetChangeCount(1);
    EXPECT_EQ(UpdateReach(), (std::vector<uint16_t>{20, 21, 22}));
}

TEST_F(ValueSetCalculateTest, CalculationsGetTheSexAndTheSecondValue)
{
    CRubrique* tariff = AddDatum(20, "TARIFAAA", "Tarif", kModeNumerique | kModeFemmeHomme);
    CRubrique* result = AddDatum(21, "RESULTAA", "Resultat");
    CRubrique* both = AddDatum(22, "BOTHAAAA", "Double", kModeNumerique | kModeFemmeHomme);
    employee->SetValue(Fract64(10), Id(tariff), -1, 0);
    employee->SetValue(Fract64(20), FieldId(uint32_t(Id(tariff)) | kSecondSex), -1, 0);
    Define(result, kValeur, "@Donnée:Tarif");
    // The second value exists only for a calculation that asks for the sex.
    Define(both, kValeur, "@Donnée:Sexe * 0 + @Donnée:Tarif");

    // An empty sex counts as 1.
    ASSERT_EQ(1, employee->Calculate(3, kAllKinds, kRespectLock, kSkip));
    EXPECT_EQ("20.00", Computed(*employee, result, 3));
    employee->SetValue(Fract64(0), SpecialFieldId(3), -1, 0);
    ASSERT_EQ(1, employee->Calculate(4, kAllKinds, kRespectLock, kSkip));
    EXPECT_EQ("10.00", Computed(*employee, result, 4));

    // An item of two values computes its first value with the first values
    // and its second with the second ones, whatever the employee's sex.
    const CValueSeries& second = employee->GetRubValue(Id(both))->Series(2);
    Fract64 v;
    second.GetValue(v, 4, CDataBlock::kComputedOnly);
    EXPECT_EQ("20.00", Show(v));
    EXPECT_EQ("10.00", Computed(*employee, both, 4));
}

TEST_F(ValueSetCalculateTest, AFieldMarkedForTracingShowsItsTraceUntilStopped)
{
    CRubrique* pay = AddAllowance(10, "PAYAAAAA", "Paie");
    pay->SetFieldNum(kValeur, "5010");
    Define(pay, kValeur, "MAX(1; 2)");
    // Marked as the definitions editor marks it: the sub-field's bit of the
    // used-fields word.
    pay->SetDebugFlags(true, int32_t(UsedBitOf(kValeur)) | int32_t(UsedBitOf(kDeterminant)));
    std::string title;
    std::string text;
    std::string formula;
    norvale::testing::TestUi().ExpectDialog(CCalcDebugState::kTemplate, platform::kOk,
                                            [&](platform::DialogState& s) {
                                                auto& state = dynamic_cast<CCalcDebugState&>(s);
                                                title = state.m_title;
                                                text = state.m_text;
                                                formula = state.m_formula;
                                                state.m_stop = true;
                                            });
    ASSERT_EQ(1, employee->Calculate(3, kAllKinds, kRespectLock, kSkip));
    EXPECT_EQ(0, CalcTraceState().flags);
    EXPECT_EQ(0u, title.rfind("5010 ", 0)) << title;
    EXPECT_NE(std::string::npos, title.find("Paie")) << title;
    EXPECT_EQ(0u, text.rfind("MAX( 1", 0)) << text;
    EXPECT_NE(std::string::npos, text.find(") ==> 2")) << text;
    EXPECT_EQ(formula, "MAX(1; 2)");
    // The stop box removed the mark of that sub-field only: no second trace.
    EXPECT_EQ(pay->GetDebugFlags(), int32_t(UsedBitOf(kDeterminant)));
    employee->SetValue(Fract64(1), SpecialFieldId(3), -1, 0);
    ASSERT_EQ(1, employee->Calculate(3, kAllKinds, kRespectLock, kSkip));
}

TEST_F(ValueSetCalculateTest, JoiningAGroupCanRecalculateIt)
{
    CRubrique* groupValue = AddDatum(20, "GROUPAAA", "Groupe");
    groupValue->SetModes(kModeNumerique | kModeGroupes | kModeValeurUsed);
    Define(groupValue, kValeur, "6 * 7");
    EXPECT_EQ(1, employee->AttachToGroup(group.get(), false));
    EXPECT_EQ(nullptr, group->GetRubValue(Id(groupValue)));
    EXPECT_EQ(1, employee->AttachToGroup(group.get(), true));
    EXPECT_EQ(group.get(), employee->GetGroupSet());
    EXPECT_EQ("42.00", Computed(*group, groupValue, -1));

    // The group's failed calculation is answered.
    CRubrique* a = AddDatum(21, "AAAAAAAA", "A");
    CRubrique* b = AddDatum(22, "BBBBBBBB", "B");
    Define(a, kValeur, "@Donnée:B + 1");
    Define(b, kValeur, "@Donnée:A + 1");
    EXPECT_EQ(0, employee->AttachToGroup(group.get(), true));
}

// Saving looks for texts only in the value objects that may hold one: a
// text entered, taken over from the company, computed, copied with the set
// or read from a file is found, and the set is written without a text the
// file would lack.
TEST_F(ValueSetCalculateTest, SavingFindsTheTextsHowEverTheyCame)
{
    CRubrique* name = AddDatum(20, "NAMEAAAA", "Nom", kModeAlpha);
    CRubrique* bank = AddDatum(21, "BANKAAAA", "Banque", kModeAlpha);
    CRubrique* note = AddDatum(22, "NOTEAAAA", "Note", kModeAlpha);
    Define(note, kValeur, "\"Calcul\"");
    CRubrique* rate = AddDatum(23, "RATEAAAA", "Taux");
    employee->SetText("Keller", Id(name), -1, 0);
    company->SetText("BCV", Id(bank), -1, 0);
    employee->SetValue(Fract64(3), Id(rate), 3, 0);
    ASSERT_EQ(1, employee->Calculate(3, kAllKinds, kRespectLock, kSkip));

    const auto texts = [](CValueSet& set) {
        CStringPoolSaveScope scope;
        set.CollectTexts(scope);
        std::vector<std::string> found;
        const std::string path = valuetest::StreamPath("texts.sal6");
        valuetest::WriteStream(path, [&](CChunkArchive& ar) {
            CStringPool::Get().Serialize(ar);
            set.Serialize(ar, nullptr, nullptr, nullptr);
        });
        valuetest::ReadStream(path, [&](CChunkArchive& ar) {
            ar.BeginChunk("SREF", 1);
            ar.XferStringArray(found);
            ar.EndChunk();
        });
        EXPECT_FALSE(scope.Failed());
        return found;
    };
    const std::vector<std::string> expected = {"", "Keller", "BCV", "Calcul"};
    EXPECT_EQ(texts(*employee), expected);
    CValueSet copy(*employee);
    EXPECT_EQ(texts(copy), expected);

    const std::string path = valuetest::StreamPath("employee.sal6");
    valuetest::WriteStream(path, [&](CChunkArchive& ar) {
        CStringPoolSaveScope scope;
        employee->CollectTexts(scope);
        CStringPool::Get().Serialize(ar);
        employee->Serialize(ar, &table, &doc, company.get());
    });
    CValueSet read(&table, &doc, company.get());
    ASSERT_EQ(0, valuetest::ReadStream(path, [&](CChunkArchive& ar) {
                  CStringPool::Get().Serialize(ar);
                  read.Serialize(ar, &table, &doc, company.get());
              }));
    EXPECT_EQ(texts(read), expected);
}

}  // namespace
