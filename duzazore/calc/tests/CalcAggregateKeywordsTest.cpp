// Keywords that add up items, periods and employees, and those of the
// employee's year, tax table, funds and age limits.
#include "duzazore/calc/CalcAggregateKeywords.h"

#include <gtest/gtest.h>

#include <string>

#include "duzazore/calc/CCalcTrace.h"
#include "duzazore/calc/CCumulSelections.h"
#include "duzazore/calc/CalcYearlyKeywords.h"
#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/calc/CCalcDebugState.h"
#include "testsupport/TestUi.h"

namespace {

using calctest::Day;
using calctest::Kw;
using calctest::Ref;
using calctest::Result;

class CalcAggregateKeywordsTest : public calctest::CalcEval {
protected:
    void SetUp() override
    {
        CalcEval::SetUp();
        AddBase(10, "BASEAVS0", "AVS|AHV");
        AddBase(11, "BASEACAC", "AC|ALV");
        salary = Allowance(20, "SALAIRE0", "|BASEAVS0|BASEACAC|", 1000);
        prime = Allowance(21, "PRIMEPPP", "|BASEAVS0|", 200);
        prime->ChangeModes2(0, rub::kMode2Negatif);
        bonus = Allowance(22, "BONUSCCC", "|BASEACAC|", 300);
        deduction = AddItem(30, "DEDUCAVS", rub::kDeduction, "Deduction", rub::kModeValeurUsed);
        employee->SetValue(Fract64(50), Value(deduction), 3, 0);
        negative = AddItem(31, "DEDUCNEG", rub::kDeduction, "Negative", rub::kModeValeurUsed);
        negative->ChangeModes2(0, rub::kMode2Negatif);
        employee->SetValue(Fract64(30), Value(negative), 3, 0);
        x = AddDatum(40, "ITEMXXXX", "X");
    }

    CRubrique* Allowance(uint16_t number, const std::string& ident, const std::string& bases, int value)
    {
        CRubrique* item = AddItem(number, ident, rub::kIndemnite, ident, rub::kModeValeurUsed);
        item->SetDeterminantFor(bases, -1);
        employee->MarkSalary(3);
        employee->SetValue(Fract64(value), Value(item), 3, 0);
        return item;
    }

    // A call written as tokens: the keyword, "(", the arguments joined by
    // ";" and ")".
    static std::string Call(int code, std::initializer_list<std::string> args)
    {
        std::string t = Kw(code) + Kw(kKwOpen);
        bool first = true;
        for (const std::string& a : args) {
            t += (first ? "" : Kw(kKwSeparator)) + a;
            first = false;
        }
        return t + Kw(kKwClose);
    }
    static std::string Quoted(const std::string& filter) { return "\"" + filter + "\""; }
    std::string ShowTokens(const std::string& tokens, int mode = kCalcEvaluate)
    {
        const Result r = EvalTokens(tokens, mode);
        return r.code != 0 ? "code " + std::to_string(r.code) : Show(r.number);
    }

    CRubrique* salary = nullptr;
    CRubrique* prime = nullptr;
    CRubrique* bonus = nullptr;
    CRubrique* deduction = nullptr;
    CRubrique* negative = nullptr;
    CRubrique* x = nullptr;
};

TEST_F(CalcAggregateKeywordsTest, CumulSumsTheItemsTheFilterTakes)
{
    const std::string avs = Quoted("=BASEAVS0");
    // The "Négatif" allowance counts negatively; the deductions' own flag is
    // not applied under CUMUL().
    EXPECT_EQ(ShowTokens(Call(kKwCumul, {avs})), "800.00");
    EXPECT_EQ(ShowTokens(Call(kKwCumul, {Quoted("=0")})), "80.00");
    EXPECT_EQ(ShowTokens(Call(kKwCumul, {Quoted("=BASEACAC|=BASEAVS0")})), "1'100.00");
    EXPECT_EQ(ShowTokens(Call(kKwCumul, {Quoted("!=BASEACAC")})), "-200.00");
    // Options: presence, an item left out, the quantity sub-field.
    EXPECT_EQ(ShowTokens(Call(kKwCumul, {avs, "2"})), "1.00");
    EXPECT_EQ(ShowTokens(Call(kKwCumul, {avs, Ref("PRIMEPPP", 1)})), "1'000.00");
    EXPECT_EQ(ShowTokens(Call(kKwCumul, {avs, "12"})), "0.00");
    // A reference after a number option, an unknown option, a malformed or
    // unknown filter: 41028 (result 1), the position after the call.
    EXPECT_EQ(ShowTokens(Call(kKwCumul, {avs, "2", Ref("PRIMEPPP", 1)})), "code 1");
    EXPECT_EQ(ShowTokens(Call(kKwCumul, {avs, "7"})), "code 1");
    EXPECT_EQ(ShowTokens(Call(kKwCumul, {Quoted("=NOBASE00")}) + Kw(kKwPlus) + "1"), "code 1");
    EXPECT_EQ(ShowTokens(Kw(kKwCumul) + Kw(kKwOpen) + avs), "code 41007");
    EXPECT_EQ(ShowTokens(Call(kKwCumul, {avs}), kCalcCheck), "0.00");
}

// While a print job keeps them, each filter with its options is matched
// once: every call answers as without, and the items are matched again
// once the job lets go.
TEST_F(CalcAggregateKeywordsTest, CumulAnswersAlikeWhileItsSelectionsAreKept)
{
    const std::string avs = Quoted("=BASEAVS0");
    const std::string calls[] = {Call(kKwCumul, {avs}),
                                 Call(kKwCumul, {avs, "2"}),
                                 Call(kKwCumul, {avs, Ref("PRIMEPPP", 1)}),
                                 Call(kKwCumul, {avs, "12"}),
                                 Call(kKwCumul, {Quoted("=0")}),
                                 Call(kKwCumul, {Quoted("!=BASEACAC")}),
                                 Call(kKwCumul, {Quoted("-10")})};
    std::vector<std::string> free;
    for (const std::string& call : calls)
        free.push_back(ShowTokens(call));
    salary->SetCertificatPoint(10);
    {
        const CumulSelectionScope job;
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<std::string> kept;
            for (const std::string& call : calls)
                kept.push_back(ShowTokens(call));
            EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.begin() + 6),
                      std::vector<std::string>(free.begin(), free.begin() + 6));
            EXPECT_EQ(kept[6], "1'000.00");
        }
        // Matched once: a point given during the job is not seen.
        bonus->SetCertificatPoint(10);
        EXPECT_EQ(ShowTokens(calls[6]), "1'000.00");
    }
    EXPECT_EQ(ShowTokens(calls[6]), "1'300.00");
}

TEST_F(CalcAggregateKeywordsTest, CumulCertificatePointTermsTakeDeductions)
{
    deduction->SetCertificatPoint(22);
    bonus->SetCertificatPoint(23);
    salary->SetCertificatPoint(10);
    // Points 22 and 23 read as 9 and 10 once a point term was met; the
    // deduction counts.
    EXPECT_EQ(ShowTokens(Call(kKwCumul, {Quoted("-9")})), "50.00");
    EXPECT_EQ(ShowTokens(Call(kKwCumul, {Quoted("-10")})), "1'300.00");
}

TEST_F(CalcAggregateKeywordsTest, SubmissionFiltersNestAndComeBack)
{
    const std::string all =
        Ref("SALAIRE0", 1) + Kw(kKwPlus) + Ref("PRIMEPPP", 1) + Kw(kKwPlus) + Ref("BONUSCCC", 1);
    EXPECT_EQ(ShowTokens(Call(kKwSiSoumis, {Quoted("=BASEAVS0"), all})), "1'200.00");
    // The inner call sees both filters; then the outer one applies alone.
    const std::string inner = Call(kKwSiSoumis, {Quoted("=BASEACAC"), all});
    EXPECT_EQ(ShowTokens(Call(kKwSiSoumis, {Quoted("=BASEAVS0"), inner + Kw(kKwPlus) + all})), "2'200.00");
    // Not subject to both bases: the prime and the bonus.
    EXPECT_EQ(ShowTokens(Call(kKwSiNonSoumis, {Quoted("=BASEAVS0&=BASEACAC"), all})), "500.00");
    // An argument failing in evaluate mode is left out.
    EXPECT_EQ(ShowTokens(Call(kKwSiSoumis, {Quoted("=BASEAVS0"), "\"a\"", Ref("SALAIRE0", 1)})), "1'000.00");
    // After an error the filter is gone as well.
    EXPECT_EQ(EvalTokens(Call(kKwSiSoumis, {Quoted("=BASEAVS0"), inner}).substr(0, 40)).code,
              kCalcMsgNoClose);
    EXPECT_EQ(CalcState().filterMode, kFilterNone);
    EXPECT_TRUE(CalcState().filterInclusions.empty());
    EXPECT_TRUE(CalcState().filterExclusions.empty());

    EXPECT_EQ(ShowTokens(Call(kKwSiRubSoumise, {Quoted("=BASEAVS0"), Ref("SALAIRE0", 1)})), "1.00");
    EXPECT_EQ(ShowTokens(Call(kKwSiRubSoumise, {Quoted("=BASEACAC"), Ref("PRIMEPPP", 1)})), "0.00");
    EXPECT_EQ(ShowTokens(Call(kKwSiRubSoumise, {Quoted("=BASEAVS0"), Ref("DEDUCAVS", 1)})), "code 1");
    EXPECT_EQ(ShowTokens(Call(kKwSiRubSoumise, {Quoted("=BASEAVS0"), Ref("SALAIRE0", 3)})), "code 1");
}

TEST_F(CalcAggregateKeywordsTest, PrecedentReadsEarlierPeriodsAndYears)
{
    const rub::FieldId f = Value(x);
    employee->MarkSalary(1);
    employee->SetValue(Fract64(10), f, 1, 0);
    employee->MarkSalary(2);
    const std::string previous = Call(kKwPrecedent, {Ref("ITEMXXXX", 1)});
    EXPECT_EQ(ShowTokens(previous), "empty");
    EXPECT_EQ(ShowTokens(Call(kKwPrecedent, {Ref("ITEMXXXX", 1), "1"})), "10.00");
    EXPECT_EQ(CalcState().carryBack, kCarryBackNone);
    // Only salaried periods are added up.
    employee->SetValue(Fract64(5), f, 2, 0);
    employee->SetValue(Fract64(7), f, 0, 0);
    EXPECT_EQ(ShowTokens(Call(kKwTotPrecedent, {Ref("ITEMXXXX", 1)})), "15.00");
    EXPECT_EQ(Show(EvalTokens(Call(kKwTotPrecedent, {Ref("ITEMXXXX", 1)}), kCalcEvaluate, 0).number), "0.00");
    // A criterion: the periods where it equals today's value.
    EXPECT_EQ(ShowTokens(Call(kKwTotPrecedent, {Ref("ITEMXXXX", 1), "5"})), "15.00");

    // In the first period, the earlier year's set from period 53 down.
    EXPECT_EQ(Show(EvalTokens(previous, kCalcEvaluate, 0).number), "empty");
    employee->MarkSalary(53);
    employee->SetValue(Fract64(9), f, 53, 0);
    CValueSet::ReopenList(employee.get(), CValueSet::kScopeEmployee, true, 11);
    ASSERT_NE(employee->GetBackup(), nullptr);
    EXPECT_EQ(Show(EvalTokens(previous, kCalcEvaluate, 0).number), "9.00");
}

TEST_F(CalcAggregateKeywordsTest, TotEmployesWalksTheEmployees)
{
    const std::string call = Call(kKwTotEmployes, {Ref("ITEMXXXX", 1)}) + Kw(kKwPlus) + "5";
    // No employee: the arguments are read once, in both modes.
    EXPECT_EQ(ShowTokens(call), "5.00");
    EXPECT_EQ(ShowTokens(call, kCalcCheck), "5.00");

    CValueSet second(&table, &doc, company.get());
    second.AttachToGroup(group.get());
    doc.employees = {employee.get(), &second};
    employee->SetValue(Fract64(3), Value(x), -1, 0);
    second.SetValue(Fract64(4), Value(x), -1, 0);
    EXPECT_EQ(ShowTokens(call), "12.00");
    doc.groupFilter = 1;  // the second employee alone
    EXPECT_EQ(ShowTokens(call), "9.00");
    doc.groupFilter = -1;
    // Texts are joined; a text beside a number that is not 0 fails.
    const Result texts = EvalTokens(Call(kKwTotEmployes, {"\"a\""}));
    EXPECT_EQ(texts.code, 0);
    EXPECT_EQ(texts.type, kCalcTypeText);
    EXPECT_EQ(texts.text, "a;a");
    EXPECT_EQ(ShowTokens(Call(kKwTotEmployes, {Ref("ITEMXXXX", 1), "\"a\""})), "code 1");
    EXPECT_EQ(ShowTokens(Call(kKwTotEmployes, {"\"a\"", Ref("ITEMXXXX", 1)})), "code 1");
}

TEST_F(CalcAggregateKeywordsTest, PeriodTotalsTakeTheSelectedPeriods)
{
    for (int p = 0; p < 13; ++p) {
        employee->MarkSalary(p);
        employee->SetValue(Fract64(int64_t(1) << p), Value(x), p, 0);
    }
    const std::string year = Call(kKwTotAnnee, {Ref("ITEMXXXX", 1)});
    Result r;
    auto evalLast = [&](const std::string& tokens, int period, int last) {
        EvaluateCalc(employee.get(), 0, 0, nullptr, nullptr, tokens.c_str(), r.type, r.number, r.text,
                     r.consumed, kCalcEvaluate, -1, period, 0, last);
        return Show(r.number);
    };
    EXPECT_EQ(evalLast(year, 3, 3), "15.00");
    doc.selectedPeriods = 0b101;
    EXPECT_EQ(evalLast(year, 3, 3), "5.00");
    doc.selectedPeriods = ~uint64_t(0);
    // October's quarter: October to December and the periods after them,
    // later than the current one too.
    doc.quarterMask = 0x3E00;
    EXPECT_EQ(evalLast(Call(kKwTotTrimestre, {Ref("ITEMXXXX", 1)}), 9, 9), Show(Fract64(0x1E00)));
}

// The employee's period bounds, days and dates as special items.
class CalcYearlyKeywordsTest : public CalcAggregateKeywordsTest {
protected:
    void SetUp() override
    {
        CalcAggregateKeywordsTest::SetUp();
        start = Special(50, "DEBUTPER", rub::kSpecialPeriodStart);
        end = Special(51, "FINPERIO", rub::kSpecialPeriodEnd);
        exitDate = Special(52, "SORTIEEE", rub::kSpecialExitDate);
        tariff = Special(53, "BAREMEIS", rub::kSpecialTaxTable);
        lpp = Special(54, "CAISSLPP", rub::kSpecialFundLpp);
        table.BuildSpecialIndex();
    }
    CRubrique* Special(uint16_t number, const std::string& ident, int special)
    {
        CRubrique* item = AddDatum(number, ident, ident);
        item->ChangeModes(0, rub::kModeDetermUsed);
        item->SetSpecialId(special);
        return item;
    }
    // A month paid: salary, and the employment bounds within the period.
    void Paid(int period, int amount, int firstDay, int lastDay)
    {
        employee->MarkSalary(period);
        employee->SetValue(Fract64(amount), Value(x), period, 0);
        employee->SetValue(Fract64(Day(2024, period + 1, firstDay)), Bound(start), period, 0);
        employee->SetValue(Fract64(Day(2024, period + 1, lastDay)), Bound(end), period, 0);
    }
    // The period bounds are the Déterminant of their items.
    static rub::FieldId Bound(const CRubrique* item)
    {
        return rub::MakeFieldId(item->GetNumero(), rub::kDeterminant);
    }
    std::string Annuel(int kind, int period)
    {
        const std::string tokens = Call(kKwAnnuel, {std::to_string(kind), Ref("ITEMXXXX", 1)});
        return Show(EvalTokens(tokens, kCalcEvaluate, period).number);
    }

    CRubrique* start = nullptr;
    CRubrique* end = nullptr;
    CRubrique* exitDate = nullptr;
    CRubrique* tariff = nullptr;
    CRubrique* lpp = nullptr;
};

TEST_F(CalcYearlyKeywordsTest, AnnuelProjectsThePaidAmounts)
{
    Paid(0, 3000, 1, 31);
    EXPECT_EQ(Annuel(2, 0), "36'000.00");
    Paid(0, 3000, 16, 31);
    EXPECT_EQ(Annuel(2, 0), "72'000.00");
    // March: April to December projected at the last rate, up to the exit.
    Paid(0, 3000, 1, 31);
    Paid(1, 3000, 1, 29);
    Paid(2, 3000, 1, 31);
    EXPECT_EQ(Annuel(0, 2), "36'000.00");
    employee->SetValue(Fract64(Day(2024, 6, 30)), Value(exitDate), -1, 0);
    EXPECT_EQ(Annuel(0, 2), "36'000.00");
    // A kind outside 0 to 3; a missing separator.
    EXPECT_EQ(ShowTokens(Call(kKwAnnuel, {"4", "1"})), "code 1");
    EXPECT_EQ(ShowTokens(Call(kKwAnnuel, {"1"})), "code 41013");
}

// The exit day counts itself: 5 to 30 July is 26 days, as 5 to 31 July;
// counted to the day after (the 31st, read as the 30th) it would be 25.
// July's 2,600.00 over 26 days is 36,000 a year (not 37,440); the year of
// 1 January to 30 July is 210 days, so 1,000.00 over it is 1,714.29 (not
// 1,722.49 over 209).
TEST_F(CalcYearlyKeywordsTest, AnnuelCountsTheExitDayItself)
{
    for (const int exitDay : {30, 31}) {
        SCOPED_TRACE(exitDay);
        employee->SetValue(Fract64(Day(2024, 7, exitDay)), Value(exitDate), -1, 0);
        Paid(6, 2600, 5, exitDay);
        EXPECT_EQ(Annuel(2, 6), "36'000.00");
        employee->SetValue(Fract64::NaN(), Bound(start), 6, 0);
        employee->SetValue(Fract64(1000), Value(x), 6, 0);
        EXPECT_EQ(Annuel(3, 6), "1'714.29");
    }
}

TEST_F(CalcYearlyKeywordsTest, AnnuelWithoutDaysUsesAMonth)
{
    employee->MarkSalary(3);
    employee->SetValue(Fract64(1000), Value(x), 3, 0);
    // No period bound: nothing is projected, the day count is 30.
    EXPECT_EQ(Annuel(2, 3), "12'000.00");
    EXPECT_EQ(Annuel(0, 3), "12'000.00");
    // Kind 3: over the days of employment of the year.
    EXPECT_EQ(Annuel(3, 3), "1'000.00");
}

TEST_F(CalcYearlyKeywordsTest, AnnuelNamesItsArgumentsOnTheTrace)
{
    Paid(0, 3000, 1, 31);
    CalcTraceState().Reset();
    CalcTraceState().flags = 1;
    norvale::testing::TestUi().ExpectDialog(CCalcDebugState::kTemplate, platform::kOk);
    EvalTokens(Call(kKwAnnuel, {"2", Ref("ITEMXXXX", 1), "500"}), kCalcEvaluate, 0);
    const std::string trace = CalcTraceState().text;
    CalcTraceState().Reset();
    // The kind once, then each amount with the period it was read for.
    EXPECT_EQ(trace, calctest::W("  @Donnée:X[P1] ==> 3'000.  \r\n"
                                 "ANNUEL( paramètre 1 = 2.   ; paramètre 2[P1] = 3'000.   ; "
                                 "paramètre 3[P1] = 500.   ) ==> 30'500.  \r\n"));
}

TEST_F(CalcYearlyKeywordsTest, ImpotReadsTheEmployeesTable)
{
    const std::string tar = Ref("BAREMEIS", 1);
    employee->SetValue(Fract64(0), Value(tariff), -1, 0);
    EXPECT_EQ(ShowTokens(Call(kKwImpot, {tar, "1", "5000"})), "6.00");
    EXPECT_EQ(ShowTokens(Call(kKwImpot, {tar, "1"})), Show(Fract64(1001, 3)));
    EXPECT_EQ(ShowTokens(Call(kKwImpot, {tar, "6"})), "171.00");
    EXPECT_EQ(ShowTokens(Call(kKwImpot, {tar, "7"})), "code 1");
    EXPECT_EQ(ShowTokens(Call(kKwImpot, {Ref("ITEMXXXX", 1), "1"})), "code 1");
    EXPECT_EQ(ShowTokens(Call(kKwImpot, {tar + "1"})), "code 1");
    // Without a table every figure is 0.
    employee->SetValue(Fract64(9), Value(tariff), -1, 0);
    for (int what = 0; what <= 6; ++what)
        EXPECT_EQ(ShowTokens(Call(kKwImpot, {tar, std::to_string(what)})), "0.00") << what;
}

TEST_F(CalcYearlyKeywordsTest, FundAndAgeKeywordsAskTheDocument)
{
    // The fake document answers figure/age x 1000 + period x 10 + flag (+ x).
    const std::string fund = Ref("CAISSLPP", 1);
    EXPECT_EQ(ShowTokens(Call(kKwAssurance, {fund, "4"})), "4'031.00");
    EXPECT_EQ(ShowTokens(Call(kKwAssurance, {fund, "4", "5"})), "4'035.00");
    EXPECT_EQ(ShowTokens(Call(kKwAssurance, {Ref("ITEMXXXX", 1), "4"})), "code 1");
    EXPECT_EQ(ShowTokens(Call(kKwAgeLimite, {"64", "1"})), "64'031.00");
    EXPECT_EQ(ShowTokens(Call(kKwAgeLimite, {"64"})), "64'030.00");
    EXPECT_EQ(ShowTokens(Call(kKwTotMoisAvs, {"17"})), "17'031.00");
    EXPECT_EQ(ShowTokens(Call(kKwTotMoisAvs, {"17", "0"})), "17'030.00");
    EXPECT_EQ(ShowTokens(Call(kKwTotMoisAvs, {"17"}), kCalcCheck), "0.00");
}

}  // namespace
