// The document's values for calculations and printing, over real fund lists
// and tax tables.
#include "duzazore/document/CDocumentValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CImpotTableSlots.h"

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

    CAssuranceList lpp;
    CAssuranceList sickness;
    int printPage = 2;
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

}  // namespace
