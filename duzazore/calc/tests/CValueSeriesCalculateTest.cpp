// Computing a value series through its field's calculation: the period's
// state, inputs not computed yet, fields taken over from older documents,
// and invalidation that follows what a calculation reads.
#include <gtest/gtest.h>

#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CValueSeries.h"

namespace {

// Four items in one period, whose series are computed through their fields' calculations. The
// tests watch three things side by side: the return code, the computed value, and the period's
// state, where 1 means computed and 0 stale.
class ValueSeriesCalculateTest : public calctest::CalcEval {
protected:
    static constexpr int kPeriod = 2;

    void SetUp() override
    {
        CalcEval::SetUp();
        rate = AddDatum(1, "RATEAAAA", "Taux");
        hours = AddDatum(2, "HOURSAAA", "Heures");
        pay = AddDatum(3, "PAYAAAAA", "Paie");
        other = AddDatum(4, "OTHERAAA", "Autre");
    }

    // Creates the value object if the item has none yet, so even a bare call changes what a
    // calculation finds.
    CRubValue& ValueOf(CRubrique* item) { return *employee->GetRubValue(Value(item), true); }
    CValueSeries& SeriesOf(CRubrique* item) { return ValueOf(item).Series(0); }
    // Sets the calculation on the item's own field, the one later handed to Calculate, so both see
    // the same text.
    void Define(CRubrique* item, const std::string& source)
    {
        item->GetField(rub::kValeur)->calcul.SetText(Compile(source), &table);
    }
    void Enter(CRubrique* item, int value) { employee->SetValue(Fract64(value), Value(item), kPeriod, 0); }
    // Leaves entered values out, so a result seen here comes from a calculation or from a test
    // that stored it as computed.
    Fract64 Computed(CRubrique* item)
    {
        Fract64 v;
        SeriesOf(item).GetValue(v, kPeriod, CDataBlock::kComputedOnly);
        return v;
    }
    // Slots are numbered one above the period: period 2 is held in slot 3.
    int State(CRubrique* item) { return SeriesOf(item).GetBlock()->Slot(kPeriod + 1).state; }

    CRubrique* rate = nullptr;
    CRubrique* hours = nullptr;
    CRubrique* pay = nullptr;
    CRubrique* other = nullptr;
};

TEST_F(ValueSeriesCalculateTest, CalculateStoresTheResultAndMarksThePeriod)
{
    Define(pay, "@Donnée:Taux * @Donnée:Heures");
    Enter(rate, 30);
    Enter(hours, 8);
    // Both inputs are marked as computed, so the calculation has nothing to wait for.
    SeriesOf(rate).SetState(kPeriod, 1);
    SeriesOf(hours).SetState(kPeriod, 1);

    // Returns 1 when it evaluated and stored: 30 * 8 = 240. The same step marks the period as
    // computed.
    EXPECT_EQ(1, SeriesOf(pay).Calculate(pay->GetField(rub::kValeur), kPeriod, employee.get(), 0, false,
                                         false, false));
    EXPECT_EQ(Computed(pay), Fract64(240));
    EXPECT_EQ(1, State(pay));
    EXPECT_EQ(1, SeriesOf(pay).IsUpToDate(pay->GetField(rub::kValeur), kPeriod));
    // With the sign changed.
    EXPECT_EQ(1, SeriesOf(pay).Calculate(pay->GetField(rub::kValeur), kPeriod, employee.get(), 0, false, true,
                                         false));
    EXPECT_EQ(Computed(pay), Fract64(-240));
}

// Pay is twice the rate, and the rate has not been calculated. The order matters: pay has to fail
// first, then the rate is computed, then pay succeeds.
TEST_F(ValueSeriesCalculateTest, AnInputNotComputedYetLeavesTheStateAlone)
{
    Define(rate, "30");
    Define(pay, "@Donnée:Taux * 2");
    SeriesOf(rate);  // the rate has a value object but is not computed yet
    SeriesOf(pay).SetValue(Fract64(1), kPeriod, CDataBlock::kComputed);

    EXPECT_EQ(-3, SeriesOf(pay).Calculate(pay->GetField(rub::kValeur), kPeriod, employee.get(), 0, false,
                                          false, false));
    // Still stale, so a later CalculateIfNeeded tries again; marking it here would freeze a result
    // made without the rate.
    EXPECT_EQ(0, State(pay));
    EXPECT_EQ(1, SeriesOf(rate).CalculateIfNeeded(rate->GetField(rub::kValeur), kPeriod, employee.get(), 0,
                                                  false, false, false));
    // The rate now stands at 30, so pay becomes 60.
    EXPECT_EQ(1, SeriesOf(pay).CalculateIfNeeded(pay->GetField(rub::kValeur), kPeriod, employee.get(), 0,
                                                 false, false, false));
    EXPECT_EQ(Computed(pay), Fract64(60));
    // Computed once: no second evaluation, whatever changed meanwhile.
    SeriesOf(rate).SetValue(Fract64(50), kPeriod, CDataBlock::kComputed);
    // The state alone decides: with the period marked as computed the call returns 0 and pay keeps
    // 60, although the new rate of 50 would give 100.
    EXPECT_EQ(0, SeriesOf(pay).CalculateIfNeeded(pay->GetField(rub::kValeur), kPeriod, employee.get(), 0,
                                                 false, false, false));
    EXPECT_EQ(Computed(pay), Fract64(60));
}

TEST_F(ValueSeriesCalculateTest, FieldsWithoutCalculationOrTakenOver)
{
    // Without a calculation the computed value of a stale period is emptied.
    SeriesOf(other).SetValue(Fract64(5), kPeriod, CDataBlock::kComputed);
    // The return code is 0 as nothing was evaluated, yet the stored 5 is removed.
    EXPECT_EQ(0, SeriesOf(other).CalculateIfNeeded(other->GetField(rub::kValeur), kPeriod, employee.get(), 0,
                                                   false, false, false));
    EXPECT_TRUE(Computed(other).Fast_IsNaN());

    // A field taken over from an older document is only counted as computed.
    Define(pay, "99");
    // The source numbers mark the field as taken over. They take effect only when the last
    // argument of Calculate is true.
    pay->GetField(rub::kValeur)->sourceSet = 1;
    pay->GetField(rub::kValeur)->sourceRow = 12;
    SeriesOf(pay).SetValue(Fract64(7), kPeriod, CDataBlock::kComputed);
    // The period becomes computed without evaluating "99", so the value 7 survives.
    EXPECT_EQ(0, SeriesOf(pay).Calculate(pay->GetField(rub::kValeur), kPeriod, employee.get(), 0, false,
                                         false, true));
    EXPECT_EQ(1, State(pay));
    EXPECT_EQ(Computed(pay), Fract64(7));
    // With the last argument false the same field is calculated like any other, and 99 replaces
    // the 7.
    EXPECT_EQ(1, SeriesOf(pay).Calculate(pay->GetField(rub::kValeur), kPeriod, employee.get(), 0, false,
                                         false, false));
    EXPECT_EQ(Computed(pay), Fract64(99));
}

TEST_F(ValueSeriesCalculateTest, InvalidationFollowsWhatTheCalculationReads)
{
    Define(pay, "@Donnée:Taux * 2");
    // Set by hand, as the test needs a computed period and not a value. It is set again before
    // each later case because a successful invalidation leaves 0.
    SeriesOf(pay).SetState(kPeriod, 1);
    // The data set is passed so that the calculation's inputs can be looked up; pay reads the rate
    // and not this field, so its period stays computed.
    ValueOf(pay).InvalidatePeriod(kPeriod, Value(other), employee.get());
    EXPECT_EQ(1, State(pay));
    ValueOf(pay).InvalidatePeriod(kPeriod, Value(rate), employee.get());
    EXPECT_EQ(0, State(pay));
    // Without a set every calculation counts as reading the field.
    SeriesOf(pay).SetState(kPeriod, 1);
    // The same unrelated field as before, but without a set the inputs cannot be checked, so the
    // period is made stale to be on the cautious side.
    ValueOf(pay).InvalidatePeriod(kPeriod, Value(other));
    EXPECT_EQ(0, State(pay));
    // A change of any field (0) reaches every calculation.
    SeriesOf(pay).SetState(kPeriod, 1);
    ValueOf(pay).InvalidatePeriod(kPeriod, 0, employee.get());
    EXPECT_EQ(0, State(pay));
}

}  // namespace
