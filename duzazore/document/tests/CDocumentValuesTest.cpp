// The document's values for calculations and printing, over real fund lists
// and tax tables.
#include "duzazore/document/CDocumentValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "duzazore/core/CDateAspect.h"
#include "duzazore/core/CRubField.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CImpotTableSlots.h"
#include "duzazore/document/CModelSource.h"
#include "testsupport/TestData.h"

namespace {

using calctest::Day;

// The tests' document with the fund names of real lists and a print page.
class FundsDocument : public calctest::FakeCalcDocument {
public:
    std::string GetFundName(int list, const std::string& ident) const override
    {
        const CAssurance* fund = (list == 1 ? lpp : sickness).FindByIdentOrName(ident);
        return fund != nullptr ? fund->GetName() : std::string();
    }
    int GetPrintPage() const override { return printPage; }
    int GetEmployeePage(int e) const override { return size_t(e) < pages.size() ? pages[size_t(e)] : 0; }

    CAssuranceList lpp;
    CAssuranceList sickness;
    int printPage = 2;
    std::vector<int32_t> pages;
};

class CDocumentValuesTest : public calctest::CalcEval {
protected:
    void SetUp() override
    {
        CalcEval::SetUp();
        x = AddDatum(1, "ITEMXXXX", "X");
        sex = Special(2, "SEXEAAAA", rub::kSpecialSex, 0);
        birth = Special(3, "NAISSANC", rub::kSpecialBirthDate, rub::kModeDate);
        start = Special(4, "DEBUTPER", rub::kSpecialPeriodStart, rub::kModeDate);
        end = Special(5, "FINPERIO", rub::kSpecialPeriodEnd, rub::kModeDate);
        fundItem = Special(6, "CAISSLPP", rub::kSpecialFundLpp, rub::kModeAlpha);
        table.BuildSpecialIndex();
        set = NewEmployee();

        auto fund = std::make_unique<CAssurance>();
        fund->SetName("Caisse LPP");
        fund->SetValue(CAssurance::kDeduction, CAssurance::kMan, Fract64(2000));
        fund->SetValue(CAssurance::kRate, CAssurance::kMan, Fract64(7));
        fund->SetValue(CAssurance::kStartAge, CAssurance::kMan, Fract64(25));
        // Women's figures left empty: the men's stand in.
        for (const CAssurance::Pair pair : {CAssurance::kDeduction, CAssurance::kRate, CAssurance::kStartAge})
            fund->SetValue(pair, CAssurance::kWoman, Fract64::NaN());
        fundIdent = fund->GetIdent();
        funds.lpp.Append(std::move(fund));
        set->SetText(fundIdent, Value(fundItem), -1, 0);
    }

    CRubrique* Special(uint16_t number, const std::string& ident, int special, uint32_t type)
    {
        CRubrique* item = AddDatum(number, ident, ident, type == 0 ? rub::kModeNumerique : type);
        item->ChangeModes(0, rub::kModeDetermUsed | rub::kModeQuantUsed);
        item->SetSpecialId(special);
        return item;
    }
    std::unique_ptr<CValueSet> NewEmployee()
    {
        auto e = std::make_unique<CValueSet>(&table, &funds, company.get());
        e->AttachToGroup(group.get());
        return e;
    }
    // The bounds of the employment in a period and the period's days.
    void Employed(CValueSet& e, int period, int32_t first, int32_t last, int days = 0)
    {
        e.MarkSalary(period);
        e.SetValue(Fract64(first), rub::MakeFieldId(start->GetNumero(), rub::kDeterminant), period, 0);
        e.SetValue(Fract64(last), rub::MakeFieldId(end->GetNumero(), rub::kDeterminant), period, 0);
        if (days > 0)
            e.SetValue(Fract64(days), rub::MakeFieldId(end->GetNumero(), rub::kQuantite), period, 0);
    }
    void EmployedAllYear(CValueSet& e)
    {
        for (int p = 0; p < 12; ++p)
            Employed(e, p, Day(2024, p + 1, 1), p == 11 ? Day(2024, 12, 31) : Day(2024, p + 2, 1) - 1, 30);
    }
    void BornOn(CValueSet& e, int y, int m, int d) { e.SetValue(Fract64(Day(y, m, d)), Value(birth), -1, 0); }

    CDocumentValues Values()
    {
        CDocumentValues::Parts parts;
        parts.document = &funds;
        parts.sicknessFunds = &funds.sickness;
        parts.lppFunds = &funds.lpp;
        parts.taxTables = &taxes;
        parts.items = &table;
        parts.lppAnnualBase = &lppAnnual;
        parts.sicknessAnnualBase = &sicknessAnnual;
        return CDocumentValues(parts);
    }
    std::string Insurance(int figure, int period, bool prorata, int salary = 0)
    {
        return Show(
            Values().GetInsuranceValue(set.get(), *fundItem, figure, period, prorata, Fract64(salary)));
    }

    FundsDocument funds;
    CImpotTableSlots taxes;
    int32_t lppAnnual = 1;
    int32_t sicknessAnnual = 0;
    std::unique_ptr<CValueSet> set;
    std::string fundIdent;
    CRubrique* x = nullptr;
    CRubrique* sex = nullptr;
    CRubrique* birth = nullptr;
    CRubrique* start = nullptr;
    CRubrique* end = nullptr;
    CRubrique* fundItem = nullptr;
};

TEST_F(CDocumentValuesTest, InsuranceFiguresOfTheEmployeesFund)
{
    BornOn(*set, 1980, 5, 10);
    set->SetValue(Fract64(1), Value(sex), -1, 0);  // a woman: the men's figures stand in
    Employed(*set, 0, Day(2024, 1, 1), Day(2024, 1, 31), 30);
    // The amount to deduct over 30 days is the monthly amount; 12 times it
    // without the proportion; a period without days has no share.
    EXPECT_EQ(Insurance(CDocumentValues::kFigureDeduction, 0, true), "2'000.00");
    EXPECT_EQ(Insurance(CDocumentValues::kFigureDeduction, 0, false), "24'000.00");
    EXPECT_EQ(Insurance(CDocumentValues::kFigureDeduction, 1, true), "0.00");
    EXPECT_EQ(Insurance(CDocumentValues::kFigureRate, 0, true), "7.00");
    EXPECT_EQ(Insurance(CDocumentValues::kFigureMaximum, 0, true), "9'999'999.00");
    EXPECT_EQ(Insurance(CDocumentValues::kFigureAnnualBase, 0, true), "1.00");
    EXPECT_EQ(Insurance(99, 0, true), "0.00");
    // Younger than every bracket: no rate.
    BornOn(*set, 2004, 1, 1);
    EXPECT_EQ(Insurance(CDocumentValues::kFigureRate, 0, true), "0.00");
    // A fund that does not exist.
    set->SetText("INCONNU0", Value(fundItem), -1, 0);
    EXPECT_EQ(Insurance(CDocumentValues::kFigureDeduction, 0, false), "0.00");
    EXPECT_EQ(Insurance(CDocumentValues::kFigureMaximum, 0, false), "9'999'999.00");
}

TEST_F(CDocumentValuesTest, AgeLimitFactorInTheYearItIsReached)
{
    const CDocumentValues values = Values();
    BornOn(*set, 1960, 4, 20);
    // Monthly periods without bounds of their own: 1 up to April, 0 from May.
    for (int p = 0; p < 12; ++p)
        EXPECT_EQ(Show(values.GetAgeLimitFactor(set.get(), 64, p, true)), p < 4 ? "1.00" : "0.00") << p;
    EXPECT_EQ(Show(values.GetAgeLimitFactor(set.get(), 65, 5, true)), "1.00");
    EXPECT_EQ(Show(values.GetAgeLimitFactor(set.get(), 63, 0, true)), "0.00");
    // A period of the whole year, birthday in June: half of it.
    BornOn(*set, 1960, 6, 2);
    Employed(*set, 0, Day(2024, 1, 1), Day(2024, 12, 31));
    EXPECT_EQ(Show(values.GetAgeLimitFactor(set.get(), 64, 0, true)), "0.50");
}

TEST_F(CDocumentValuesTest, AvsMonthsAfterTheBirthMonth)
{
    const CDocumentValues values = Values();
    BornOn(*set, 2007, 3, 15);
    EmployedAllYear(*set);
    EXPECT_EQ(values.CountAvsMonths(set.get(), 17, 11, true), 9);
    EXPECT_EQ(values.CountAvsMonths(set.get(), 17, 11, false), 1);
    EXPECT_EQ(values.CountAvsMonths(set.get(), 16, 11, true), 12);
    EXPECT_EQ(values.CountAvsMonths(set.get(), 18, 11, true), 0);
    // An employment that ended in the previous year counts nothing.
    auto former = NewEmployee();
    BornOn(*former, 1990, 1, 1);
    Employed(*former, 0, Day(2023, 1, 1), Day(2023, 12, 31));
    EXPECT_EQ(values.CountAvsMonths(former.get(), 17, 0, true), 0);
}

TEST_F(CDocumentValuesTest, PageTotalsFollowThePrintPageIndex)
{
    std::vector<std::unique_ptr<CValueSet>> owners;
    for (int i = 0; i < 5; ++i) {
        owners.push_back(NewEmployee());
        owners.back()->SetValue(Fract64(int64_t(1) << i), Value(x), -1, 0);
        funds.employees.push_back(owners.back().get());
    }
    // Pages 1, 1, 2, 3 and the fifth employee on no page; page 2 printing.
    const std::vector<int32_t> pages = {1, 1, 2, 3, 0};
    const CDocumentValues values = Values();
    auto sum = [&](int selection) {
        return Show(values.SumOverEmployees(Value(x), owners[4].get(), 0, selection, pages));
    };
    EXPECT_EQ(sum(CDocumentValues::kPagesBefore), "3.00");
    EXPECT_EQ(sum(CDocumentValues::kPagesUpTo), "7.00");
    EXPECT_EQ(sum(CDocumentValues::kThisPage), "4.00");
    EXPECT_EQ(sum(CDocumentValues::kAllEmployees), "31.00");
    EXPECT_EQ(sum(0), "16.00");
    // Outside the group filter an employee counts 0.
    funds.groupFilter = 2;
    EXPECT_EQ(sum(CDocumentValues::kAllEmployees), "4.00");
}

TEST_F(CDocumentValuesTest, MissingTaxTablesGiveTheDefaults)
{
    const CDocumentValues values = Values();
    EXPECT_EQ(Show(values.LookupImpotTariff(1, Fract64(5000), false)), "0.00");
    EXPECT_EQ(values.GetImpotTableKind(1), CImpotTableSlots::kMissingOptions);
    EXPECT_EQ(Show(values.GetImpotTableAmount(300)), "0.00");
}

// A value of x in every period of the 13-period year: 2 to the period.
void FillPeriods(CValueSet& e, rub::FieldId fieldId)
{
    for (int p = 0; p < 13; ++p) {
        e.MarkSalary(p);
        e.SetValue(Fract64(int64_t(1) << p), fieldId, p, 0);
    }
}

TEST_F(CDocumentValuesTest, DocumentFieldsAnswerFromTheDocument)
{
    Special(20, "MOISSELE", rub::kSpecialSelectedPeriod, 0);
    Special(21, "MOISCOUR", rub::kSpecialCurrentPeriod, 0);
    Special(22, "ANNEETRA", rub::kSpecialYear, 0);
    Special(23, "PAGECOUR", rub::kSpecialPage, 0);
    Special(24, "CUMULMOI", rub::kSpecialCumulatedPeriod, 0);
    table.BuildSpecialIndex();
    set->SetValue(Fract64(12), Value(x), 3, 0);
    const CDocumentValues values = Values();
    const struct {
        const char* ref;
        const CValueSet* set;
        int period;
        const char* value;
    } cases[] = {
        {"MOISSELE1", nullptr, 7, "5.00"},  // the document's current period + 1
        {"MOISCOUR1", nullptr, 7, "8.00"},  // the period asked + 1
        {"ANNEETRA1", nullptr, 0, "2'024.00"}, {"PAGECOUR1", nullptr, 0, "2.00"},
        {"CUMULMOI1", nullptr, 2, "23.00"},    {"ITEMXXXX1", set.get(), 3, "12.00"},
        {"ITEMXXXX1", set.get(), 4, "0.00"},  // empty
        {"ITEMXXXX1", nullptr, 3, "0.00"},     {"INCONNU01", set.get(), 3, "0.00"},
        {"ITEM", set.get(), 3, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Show(values.GetDocValue(c.ref, c.set, c.period)), c.value) << c.ref << " " << c.period;
    // A set outside the group filter counts 0.
    funds.groupFilter = 2;
    EXPECT_EQ(Show(values.GetDocValue("ITEMXXXX1", set.get(), 3)), "0.00");
}

TEST_F(CDocumentValuesTest, CumulValueOverPeriodsAndEmployees)
{
    CRubrique* deduction = AddItem(7, "DEDUCTIO", rub::kDeduction, "D", rub::kModeValeurUsed);
    FillPeriods(*set, Value(x));
    FillPeriods(*set, Value(deduction));
    const CDocumentValues values = Values();
    auto cumul = [&](const char* ref, int selection, int mask, bool negate = false) {
        return Show(values.CumulValue(ref, set.get(), 4, selection, mask, negate));
    };
    EXPECT_EQ(cumul("ITEMXXXX1", 0, 0), "16.00");
    // Periods 0 to the current one (4).
    EXPECT_EQ(cumul("ITEMXXXX1", 0, CDocumentValues::kMaskToDate), "31.00");
    // The periods cumulated in July to September that are selected.
    EXPECT_EQ(cumul("ITEMXXXX1", 0, 448), "448.00");
    funds.selectedPeriods = ~(uint64_t(1) << 7);
    EXPECT_EQ(cumul("ITEMXXXX1", 0, 448), "320.00");
    // The current quarter's months (January to March).
    EXPECT_EQ(cumul("ITEMXXXX1", 0, CDocumentValues::kMaskQuarter), "7.00");
    // Cumulated deductions are negated when asked, other kinds never.
    EXPECT_EQ(cumul("DEDUCTIO1", 0, 0, true), "-16.00");
    EXPECT_EQ(cumul("ITEMXXXX1", 0, 0, true), "16.00");
    EXPECT_EQ(cumul("INCONNU01", 0, 0), "0.00");
    // Over the employees of the pages up to the one printed (2), by period.
    auto other = NewEmployee();
    FillPeriods(*other, Value(x));
    funds.employees = {set.get(), other.get()};
    funds.pages = {1, 3};
    EXPECT_EQ(cumul("ITEMXXXX1", CDocumentValues::kPagesUpTo, CDocumentValues::kMaskToDate), "31.00");
    EXPECT_EQ(cumul("ITEMXXXX1", CDocumentValues::kAllEmployees, CDocumentValues::kMaskToDate), "62.00");
}

TEST_F(CDocumentValuesTest, CellTextsOfPrintedObjects)
{
    Special(21, "MOISCOUR", rub::kSpecialCurrentPeriod, 0);
    Special(22, "ANNEETRA", rub::kSpecialYear, 0);
    Special(23, "TOUJOURS", rub::kSpecialAlwaysSave, 0);
    Special(24, "DEBPERIM", rub::kSpecialPrintFirstDay, rub::kModeDate);
    Special(25, "GROUPIMP", rub::kSpecialPrintedGroup, rub::kModeAlpha);
    table.BuildSpecialIndex();
    funds.periods.GetRecord(2).title.SetText("Mars 24", 0, 0);
    set->SetValue(Fract64(1250), Value(x), 2, 0);
    funds.employees = {set.get()};
    funds.alwaysSave = false;
    const CDocumentValues values = Values();
    CDateAspect aspect;
    CDocumentValues::CellOptions options;
    std::string out;
    auto cell = [&](const char* ref, int selection, int mask, int language, int expectedResult) {
        EXPECT_EQ(
            values.FormatRubriqueValue(out, ref, set.get(), 2, aspect, options, selection, mask, language),
            expectedResult)
            << ref;
        return out;
    };
    // The period's own title, but month names for English.
    EXPECT_EQ(cell("MOISCOUR1", 0, 0, 0, 1), "Mars 24");
    EXPECT_EQ(cell("MOISCOUR1", 0, 0, 2, 1), "March");
    EXPECT_EQ(cell("ANNEETRA1", 0, 0, 0, 1), "2024");
    EXPECT_EQ(cell("TOUJOURS1", 0, 0, 0, 0), "0");
    EXPECT_EQ(cell("GROUPIMP1", 0, 0, 0, 0), "Atelier");
    // The print range of the quarter when the object's scope is the quarter.
    aspect.quarterly = 1;
    EXPECT_EQ(cell("DEBPERIM1", 0, 0, 0, 0), FormatDateByAspect(2000, aspect, 0));
    aspect.quarterly = 0;
    EXPECT_EQ(cell("DEBPERIM1", 0, 0, 0, 0), FormatDateByAspect(1000, aspect, 0));
    // A plain value as the set shows it; a sum as the item shows it.
    std::string shown;
    set->GetDisplayText(shown, "ITEMXXXX1", 2, -1, &aspect, nullptr, nullptr, 0);
    EXPECT_EQ(cell("ITEMXXXX1", 0, 0, 0, 1), shown);
    std::string summed;
    x->FormatValue(Value(x), summed, Fract64(1250), 2, &aspect, nullptr, nullptr, 0);
    EXPECT_EQ(cell("ITEMXXXX1", CDocumentValues::kAllEmployees, 0, 0, 1), summed);
    // A "Négatif" item shows its sum negated.
    x->ChangeModes2(0, rub::kMode2Negatif);
    x->FormatValue(Value(x), summed, Fract64(-1250), 2, &aspect, nullptr, nullptr, 0);
    options.cumulate = true;
    EXPECT_EQ(cell("ITEMXXXX1", 0, 0, 0, 1), summed);
    EXPECT_EQ(cell("INCONNU01", 0, 0, 0, 0), "");
}

TEST_F(CDocumentValuesTest, NonZeroValuesOfLinesToPrint)
{
    set->SetValue(Fract64(0), Value(x), 3, 0);
    set->SetValue(Fract64(7), Value(x), 5, 0);
    const CDocumentValues values = Values();
    EXPECT_FALSE(values.HasNonZeroValue(set.get(), Value(x), 3, false, 0));
    EXPECT_FALSE(values.HasNonZeroValue(set.get(), Value(x), 4, false, 0));
    EXPECT_TRUE(values.HasNonZeroValue(set.get(), Value(x), 5, false, 0));
    // Periods 0 to the current one (4); the months of June.
    EXPECT_FALSE(values.HasNonZeroValue(set.get(), Value(x), 0, false, CDocumentValues::kMaskToDate));
    EXPECT_TRUE(values.HasNonZeroValue(set.get(), Value(x), 0, false, 1 << 5));
    // Any employee of the group filter.
    auto other = NewEmployee();
    funds.employees = {other.get(), set.get()};
    EXPECT_TRUE(values.HasNonZeroValue(other.get(), Value(x), 5, true, 0));
    funds.groupFilter = 0;
    EXPECT_FALSE(values.HasNonZeroValue(other.get(), Value(x), 5, true, 0));
}

TEST_F(CDocumentValuesTest, ObjectKindsFundNamesAndCalculationDumps)
{
    CRubrique* yesNo = AddDatum(7, "OUINONXX", "O", rub::kModeOuiNon);
    CRubrique* allowance = AddItem(8, "INDEMNIT", rub::kIndemnite, "I");
    allowance->SetModes(rub::kModeNumerique | kAllOwners | rub::kModeValeurUsed);
    AddItem(9, "BASEXXXX", rub::kBase, "B");
    Special(10, "ANNEETRA", rub::kSpecialYear, 0);
    (void)yesNo;
    const CDocumentValues values = Values();
    using V = CDocumentValues;
    const struct {
        const char* ref;
        int kind;
        int result;
        int expected;
    } cases[] = {
        {"CAISSLPP1", V::kObjectMoney, 1, V::kObjectAlpha},
        {"NAISSANC1", 0, 1, V::kObjectDate},
        {"ITEMXXXX1", 0, 1, V::kObjectDeterminant},
        {"OUINONXX1", 0, 1, V::kObjectYesNo},
        {"INDEMNIT3", 0, 1, V::kObjectCoefficient},
        {"INDEMNIT4", 0, 1, V::kObjectCoefficient},
        {"INDEMNIT1", 0, 1, V::kObjectMoney},
        {"INDEMNIT1", V::kObjectMoney, 0, V::kObjectMoney},
        {"INDEMNIT2", 0, 1, V::kObjectDeterminant},
        {"BASEXXXX1", 0, 1, V::kObjectMoney},
        {"ANNEETRA1", 0, 1, V::kObjectDate},
        {"ITEMXXXX1", V::kObjectCondLine, 0, V::kObjectCondLine},
        {"", V::kObjectAlpha, 0, V::kObjectAlpha},
        {"INCONNU01", 0, 0, 0},
    };
    for (const auto& c : cases) {
        int kind = c.kind;
        EXPECT_EQ(values.GetObjectKindForRubrique(kind, c.ref), c.result) << c.ref;
        EXPECT_EQ(kind, c.expected) << c.ref;
    }

    EXPECT_EQ(values.GetInsuranceName(rub::kSpecialFundLpp, 0), "Caisse LPP");
    EXPECT_EQ(values.GetInsuranceName(rub::kSpecialFundLpp, 1), "-");
    EXPECT_EQ(values.GetInsuranceName(rub::kSpecialFundSickness, 0), "-");
    EXPECT_EQ(values.GetInsuranceName(rub::kSpecialSex, 0), "-");

    CRubField& field = *x->GetField(rub::kValeur);
    EXPECT_EQ(values.GetFieldCalculDumpText("X", field), "");
    field.calcul.SetText(Compile("1 \r\n\r\n\r\n+ 2\r\n\r\n"), &table);
    const std::string dump = values.GetFieldCalculDumpText("X", field);
    EXPECT_EQ(dump.rfind("X: --------------\n", 0), 0u) << dump;
    for (const char* left : {"\r", " \n", "\n\n"})
        EXPECT_EQ(dump.find(left), std::string::npos) << dump;
    EXPECT_NE(dump.back(), '\n');
    EXPECT_NE(dump.find('+'), std::string::npos) << dump;
}

// The model document answers through its own values.
TEST(CDocumentValuesModelTest, ModelItemsFundsAndCalculations)
{
    CLangState::Instance().Reset();
    LangInitModules();
    CStringPool::Get().Reset();
    CRubriqueTable::ResetEnumerations();
    CDocumentContext::Get().Reset();
    CDuzazoreDoc doc;
    CModelSource source;
    ASSERT_TRUE(source.ReadFolder(std::string(kTestDataFolder) + "/../../../../resources/salaires/model") &&
                source.Build(doc));
    const CDocumentValues& values = doc.GetValues();
    const struct {
        const char* ref;
        int expected;
    } cases[] = {
        {"X2TOKC4Y1", CDocumentValues::kObjectMoney},        // the monthly salary
        {"SALHORAI3", CDocumentValues::kObjectCoefficient},  // hours worked
        {"SALHORAI2", CDocumentValues::kObjectDeterminant},  // hourly rate
        {"CAISSLPP1", CDocumentValues::kObjectAlpha},        // the employee's LPP fund
    };
    for (const auto& c : cases) {
        int kind = 0;
        EXPECT_EQ(values.GetObjectKindForRubrique(kind, c.ref), 1) << c.ref;
        EXPECT_EQ(kind, c.expected) << c.ref;
    }
    const CAssuranceList& lpp = doc.GetFunds(CDuzazoreDoc::kFundsLpp);
    ASSERT_GT(lpp.GetCount(), 0);
    EXPECT_EQ(values.GetInsuranceName(rub::kSpecialFundLpp, 0), lpp.GetAt(0)->GetName());
    EXPECT_EQ(values.GetInsuranceName(rub::kSpecialFundLpp, lpp.GetCount()), "-");
    const CRubrique* salary = doc.GetRubriqueTable()->FindById("X2TOKC4Y");
    ASSERT_NE(salary, nullptr);
    const std::string dump = values.GetFieldCalculDumpText("Salaire", *salary->GetField(rub::kValeur));
    EXPECT_EQ(dump.rfind("Salaire: --------------\n", 0), 0u) << dump;
    EXPECT_NE(dump.find("Salaire mensuel convenu"), std::string::npos) << dump;
    CDocumentContext::Get().Reset();
}

}  // namespace
