// The evaluation wrappers of compiled calculations: inputs not computed yet,
// storing into a series with rounding and sign, texts, circular use.
#include <gtest/gtest.h>

#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CRubValue.h"

namespace {

using calctest::Kw;

// Three data items in one period: the tests give them calculations or entered values, evaluate one
// of them and look at the stored result apart from what was entered.
class CCalculEvaluateTest : public calctest::CalcEval {
protected:
    static constexpr int kPeriod = 3;

    void SetUp() override
    {
        CalcEval::SetUp();
        a = AddDatum(1, "ITEMAAAA", "A");
        b = AddDatum(2, "ITEMBBBB", "B");
        c = AddDatum(3, "ITEMCCCC", "C");
    }

    CCalcul& CalcOf(CRubrique* item)
    {
        CCalcul* calc = nullptr;
        EXPECT_TRUE(item->GetCalcul(Value(item), calc));
        return *calc;
    }
    // Asking for the series also creates the item's value object when there is none. Some tests
    // call it for that effect alone, because an input with a value object and no computed value is
    // what makes a calculation wait.
    CValueSeries& SeriesOf(CRubrique* item)
    {
        return employee->GetRubValue(Value(item), true)->Series(CRubValue::SeriesOfSubField(rub::kValeur));
    }
    void Enter(CRubrique* item, int value) { employee->SetValue(Fract64(value), Value(item), kPeriod, 0); }
    // Reads the computed value alone, so a value put in with Enter does not show up here. An empty
    // value is rendered as "empty", others with two decimals.
    std::string Computed(CRubrique* item)
    {
        Fract64 v;
        SeriesOf(item).GetValue(v, kPeriod, CDataBlock::kComputedOnly);
        return Show(v);
    }
    // Evaluates the item's own calculation and stores into that item's series. The tests see 0 for
    // success, -3 when an input is not computed yet, and a positive code for an error.
    int IntoSeries(CRubrique* item, bool force, bool round = false, bool negate = false)
    {
        return CalcOf(item).EvaluateIntoSeries(kPeriod, employee.get(), &SeriesOf(item), nullptr, 0, round,
                                               negate, Value(item), force);
    }

    CRubrique* a = nullptr;
    CRubrique* b = nullptr;
    CRubrique* c = nullptr;
};

// C = A + B, with B entered as 5 and A waiting for its calculation. Without force the answer is
// -1; with force the missing A is read as empty.
TEST_F(CCalculEvaluateTest, EvaluateWaitsForInputsUnlessForced)
{
    CalcOf(a).SetText(Compile("10"), &table);
    CalcOf(c).SetText(Compile("@Donnée:A + @Donnée:B"), &table);
    Enter(b, 5);
    SeriesOf(a);  // A has a value object, its computed value is not there yet

    Fract64 number;
    std::string text;
    EXPECT_EQ(CalcOf(c).Evaluate(number, text, kPeriod, employee.get(), nullptr, 0, Value(c), false), -1);
    EXPECT_EQ(CalcOf(c).Evaluate(number, text, kPeriod, employee.get(), nullptr, 0, Value(c), true), 0);
    EXPECT_EQ(Show(number), "5.00");  // the empty A adds nothing

    // Once A is computed, C no longer waits.
    EXPECT_EQ(IntoSeries(a, false), 0);
    // State 1 marks the period as computed, so A counts as ready for C's next evaluation.
    SeriesOf(a).SetState(kPeriod, 1);
    EXPECT_EQ(CalcOf(c).Evaluate(number, text, kPeriod, employee.get(), nullptr, 0, Value(c), false), 0);
    // 10 computed for A plus 5 entered for B.
    EXPECT_EQ(Show(number), "15.00");

    // An empty calculation gives the empty value at once.
    CCalcul empty;
    // An empty text needs no inputs, so it succeeds even without force and with field 0.
    EXPECT_EQ(empty.Evaluate(number, text, kPeriod, employee.get(), nullptr, 0, 0, false), 0);
    EXPECT_TRUE(number.Fast_IsNaN());
}

// A comment beginning with "+" at the head of the text lets the calculation run although an input
// is not ready. The return code still says that it waits, so the caller knows the value is
// provisional.
TEST_F(CCalculEvaluateTest, CommentPlusEvaluatesAnywayButStillWaits)
{
    CalcOf(a).SetText(Compile("10"), &table);
    SeriesOf(a);
    Enter(b, 5);
    CalcOf(c).SetText(Compile("@Donnée:B * 2"), &table);
    // Entering 5 was enough while B had no calculation. With one that has not run, B becomes an
    // input to wait for, although its entered value is still there.
    CalcOf(b).SetText(Compile("1"), &table);  // B now has a calculation of its own, not computed
    // Storing into a series reports a waiting input as -3, where Evaluate itself gives -1.
    EXPECT_EQ(IntoSeries(c, false), -3);
    EXPECT_EQ(Computed(c), "empty");  // nothing stored

    CalcOf(c).SetText(Compile("//+ always\n@Donnée:B * 2"), &table);
    // Checks that the marker survives compiling: the two-byte comment keyword followed by "+ "
    // makes the four characters compared. If this form changed, the cases below would not test the
    // marker.
    ASSERT_EQ(CalcOf(c).GetText().compare(0, 4, Kw(kKwComment) + "+ "), 0);
    EXPECT_EQ(IntoSeries(c, false), -3);
    // The entered 5 times 2; the calculation "1" of B has not run and plays no part.
    EXPECT_EQ(Computed(c), "10.00");  // evaluated and stored all the same

    // Failing that way stores nothing.
    CalcOf(c).SetText(Compile("//+ always\n@Donnée:B / 0"), &table);
    // The division by zero is hidden behind the waiting code, and the 10.00 of the previous step
    // stays in place.
    EXPECT_EQ(IntoSeries(c, false), -3);
    EXPECT_EQ(Computed(c), "10.00");
    // Forced, the failure stores the empty value.
    EXPECT_EQ(IntoSeries(c, true), 1);
    EXPECT_EQ(Computed(c), "empty");
}

// Rounding goes to steps of 0.05: 10.02 is nearer to 10.00, 10.03 to 10.05. The sign change gives
// -10.05 for 10.03 and leaves an empty value empty.
TEST_F(CCalculEvaluateTest, StoredValuesAreRoundedUnlessTheCalculationRounds)
{
    const struct {
        const char* source;
        bool round;
        bool negate;
        const char* stored;
    } cases[] = {
        {"10.02", true, false, "10.00"},
        {"10.03", true, false, "10.05"},
        {"10.02", false, false, "10.02"},
        {"ARRONDI(10.02; 0.01)", true, false, "10.02"},
        {"10.02 + 0 * ARRONDI(1)", true, false, "10.02"},  // ARRONDI anywhere turns it off
        {"10.03", true, true, "-10.05"},
        {"VIDE()", true, true, "empty"},
        {"\"12.5\"", true, false, "12.50"},  // a text is also read as a number
    };
    for (const auto& k : cases) {
        CalcOf(c).SetText(Compile(k.source), &table);
        // Forced, so the outcome depends on the source and the two flags, not on the state of any
        // input.
        EXPECT_EQ(IntoSeries(c, true, k.round, k.negate), 0) << k.source;
        EXPECT_EQ(Computed(c), k.stored) << k.source;
    }
    // A text result also stores its text.
    CalcOf(c).SetText(Compile("\"Texte\""), &table);
    // "Texte" cannot be read as a number, so the number part stays empty even with rounding asked
    // for; the text is stored beside it.
    IntoSeries(c, true, true);
    std::string text;
    SeriesOf(c).GetText(text, kPeriod, CDataBlock::kComputedOnly);
    EXPECT_EQ(text, "Texte");
    EXPECT_EQ(Computed(c), "empty");
}

// The noRounding flag lives in the shared calculation state. A nested evaluation must neither take
// over the outer one's flag nor lose its own, or a value would be rounded or left unrounded
// according to who called it.
TEST_F(CCalculEvaluateTest, NestedEvaluationKeepsItsOwnRoundingDecision)
{
    // Needs the matching PopCalcContext at the end, or the pushed context would stay for whatever
    // runs next.
    PushCalcContext();  // as inside another evaluation, which rounded for itself
    CalcState().noRounding = true;
    // No ARRONDI here, so 10.02 is rounded to 10.00 although the outer flag says otherwise.
    CalcOf(c).SetText(Compile("10.02"), &table);
    EXPECT_EQ(IntoSeries(c, true, true), 0);
    EXPECT_EQ(Computed(c), "10.00");
    CalcState().noRounding = false;  // and one that did not
    // The reverse case: the inner ARRONDI turns the final rounding off, so 10.02 stays although
    // the outer flag is clear.
    CalcOf(c).SetText(Compile("ARRONDI(10.02; 0.01)"), &table);
    EXPECT_EQ(IntoSeries(c, true, true), 0);
    EXPECT_EQ(Computed(c), "10.02");
    PopCalcContext();
}

// Force skips the wait for inputs but not the check for circles: A needs B, which needs A again.
// The number comes back empty.
TEST_F(CCalculEvaluateTest, CircularCalculationsAreRefused)
{
    CalcOf(a).SetText(Compile("@Donnée:B + 1"), &table);
    CalcOf(b).SetText(Compile("@Donnée:A * 2"), &table);
    Fract64 number;
    std::string text;
    EXPECT_EQ(CalcOf(a).Evaluate(number, text, kPeriod, employee.get(), nullptr, 0, Value(a), true),
              kCalcMsgCircular);
    EXPECT_TRUE(number.Fast_IsNaN());
    // The field recorded is B, the other member of the circle, not A where the evaluation began.
    EXPECT_EQ(CalcState().circularField, Value(b));
}

// The last argument decides whether a text result keeps its quotes: "Nom" is asked for with them,
// "42" without. A text that reads as a number also fills the number.
TEST_F(CCalculEvaluateTest, ResultsAsText)
{
    Fract64 number;
    std::string text;
    EXPECT_EQ(
        EvaluateCalcToText(Compile("2.5 * 3"), employee.get(), number, text, kPeriod, nullptr, 0, false), 0);
    EXPECT_EQ(text, "7.50");
    EXPECT_EQ(EvaluateCalcToText(Compile("\"Nom\""), employee.get(), number, text, kPeriod, nullptr, 0, true),
              0);
    EXPECT_EQ(text, "\"Nom\"");
    EXPECT_EQ(EvaluateCalcToText(Compile("\"42\""), employee.get(), number, text, kPeriod, nullptr, 0, false),
              0);
    EXPECT_EQ(text, "42");
    EXPECT_EQ(Show(number), "42.00");
    EXPECT_EQ(EvaluateCalcToText(Compile("1/0"), employee.get(), number, text, kPeriod, nullptr, 0, false),
              1);
    // After an error both results are cleared, so nothing of the preceding 42 remains.
    EXPECT_TRUE(number.Fast_IsNaN());
    EXPECT_EQ(text, "");

    // Starts at a value that is no result type, so the test can see that an empty calculation sets
    // it too.
    int type = -1;
    EXPECT_EQ(EvaluateCalcText("", number, text, type, kPeriod, employee.get(), nullptr), 0);
    // kCalcTypeCount serves as "no type" for an empty text.
    EXPECT_EQ(type, kCalcTypeCount);
    EXPECT_TRUE(number.Fast_IsNaN());
    EXPECT_EQ(
        EvaluateCalcText(Compile("\"7\" + \"5\""), number, text, type, kPeriod, employee.get(), nullptr), 0);
    // Plus joins two texts, giving "75" and not 12. The type stays text, while the number is read
    // from the joined result.
    EXPECT_EQ(type, kCalcTypeText);
    EXPECT_EQ(text, "75");
    EXPECT_EQ(Show(number), "75.00");
}

TEST_F(CCalculEvaluateTest, ReferencesAndReplacements)
{
    CCalcul calc;
    calc.SetText(Compile("@Donnée:A + @Donnée:B"), &table);
    // The field is named by the item's identifier and its sub-field digit in one string, so
    // "ITEMAAAA2" is a different field of the same item.
    EXPECT_TRUE(calc.ReferencesField("ITEMAAAA1"));
    EXPECT_FALSE(calc.ReferencesField("ITEMAAAA2"));
    EXPECT_FALSE(calc.ReferencesField("ITEMCCCC1"));
    // Given without the digit, the identifier alone is exchanged and the sub-field stays:
    // "ITEMAAAA1" becomes "ITEMCCCC1".
    calc.ReplaceText("ITEMAAAA", "ITEMCCCC");
    EXPECT_TRUE(calc.ReferencesField("ITEMCCCC1"));
    EXPECT_FALSE(calc.ReferencesField("ITEMAAAA1"));
}

}  // namespace
