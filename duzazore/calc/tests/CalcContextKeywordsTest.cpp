// Keywords of the sex context, language and scope switches, item names,
// data writes, messages, sequences and the loop.
#include "duzazore/calc/CalcContextKeywords.h"

#include <gtest/gtest.h>

#include <string>

#include "duzazore/calc/CCalcTrace.h"
#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "kestrom/KestromClock.h"
#include "testsupport/TestUi.h"
#include "duzazore/calc/CCalcDebugState.h"

namespace {

using calctest::Result;
using calctest::W;
using norvale::testing::TestUi;

// Compiles short formulas, evaluates them for the fixture's employee, and checks both the result
// and what the evaluation leaves behind. SetUp adds a numeric item x and a date item d to the
// table. The tests then look at stored values, the focus field, the language, the message journal
// and the trace. The calculation state is shared by all evaluations, so several tests also check
// that scope, depth or sequence flag is back at rest.
class CalcContextKeywordsTest : public calctest::CalcEval {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because it creates the table that AddDatum fills.
        CalcEval::SetUp();
        x = AddDatum(1, "ITEMXXXX", "X");
        d = AddDatum(2, "DATEDDDD", "D", rub::kModeDate);
    }

    // Reads the employee's own entry for exactly one period, around the evaluator, so a test sees
    // what was written and not what a formula would find. Period -1 is the entry made without a
    // period; "empty" means nothing is stored.
    std::string Stored(const CRubrique* item, int period)
    {
        Fract64 v;
        employee->GetValueDirect(v, Value(item), period, CDataBlock::kEnteredOnly);
        return Show(v);
    }

    CRubrique* x = nullptr;
    CRubrique* d = nullptr;
};

TEST_F(CalcContextKeywordsTest, SexContext)
{
    // Compiled once and evaluated under several contexts: the last argument of EvalTokens is the
    // sex, which SEXE() returns as a number.
    const std::string sexe = Compile("SEXE()");
    EXPECT_EQ(Show(EvalTokens(sexe, kCalcEvaluate, 3, 0, nullptr, 0).number), "0.00");
    EXPECT_EQ(Show(EvalTokens(sexe, kCalcEvaluate, 3, 0, nullptr, 1).number), "1.00");
    // An evaluation that asks for the sex keeps its number under context 22.
    const Result r = EvalTokens(sexe, kCalcEvaluate, 3, 0, nullptr, 22);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Show(r.number), "1.00");
    EXPECT_EQ(Show(EvalTokens(Compile("5"), kCalcEvaluate, 3, 0, nullptr, 22).number), "empty");

    // The factor 10 tells the two keywords apart: under sex 0, FEMME gives 1 and HOMME gives 0, so
    // 1 + 0 * 10 = 1. Swapped answers would show 10.00.
    EXPECT_EQ(Show(EvalTokens(Compile("FEMME(SEXE()) + HOMME(SEXE()) * 10"), kCalcEvaluate, 3, 0, nullptr, 0)
                       .number),
              "1.00");
    EXPECT_EQ(Eval("SEXE(1)").code, kCalcMsgNoClose);
}

TEST_F(CalcContextKeywordsTest, ScopeIsZeroAfterDonnee)
{
    // Both values sit in period 3, the default period of Eval, so the number alone tells which
    // owner was read: 7 for the company, 3 for the employee.
    company->SetValue(Fract64(7), Value(x), 3, 0);
    employee->SetValue(Fract64(3), Value(x), 3, 0);
    EXPECT_EQ(Show(Eval("DONNEE(20; @Donnée:X)").number), "7.00");
    // After the inner call the scope is 0, not the outer call's 20.
    EXPECT_EQ(Show(Eval("DONNEE(20; DONNEE(20; 0) + @Donnée:X)").number), "3.00");
    EXPECT_EQ(CalcState().scope, 0);
}

TEST_F(CalcContextKeywordsTest, NamesAndFocus)
{
    // The name holds an ampersand that the formulas below leave out: the reference still compiles,
    // while NOMRUBRIQUE returns the name with it.
    x->SetName(Value(x), "Taux &horaire", 0);
    EXPECT_EQ(Eval("NOMRUBRIQUE(@Donnée:Taux horaire)").text, "Taux &horaire");
    // Without argument: the field under computation.
    EXPECT_EQ(EvalTokens(Compile("NOMRUBRIQUE()"), kCalcEvaluate, 3, Value(x)).text, "Taux &horaire");
    EXPECT_EQ(EvalTokens(Compile("NOMRUBRIQUE()"), kCalcCheck, 3, Value(x)).text, "Taux &horaire");
    EXPECT_EQ(Eval("NOMRUBRIQUE(5)").code, 1);
    EXPECT_EQ(Eval("NOMRUBRIQUE(@Donnée:Taux horaire + 1)").code, kCalcMsgNoClose);

    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    x->SetName(Value(x), "Stundenlohn", 1);
    EXPECT_EQ(Eval("POURLANGUE(1; NOMRUBRIQUE(@Donnée:Taux horaire))").text, "Stundenlohn");
    // Language 9 has no name for the item, so the one of language 0 comes back. The two checks
    // after this show that POURLANGUE also restores the previous language.
    EXPECT_EQ(Eval("POURLANGUE(9; NOMRUBRIQUE(@Donnée:Taux horaire))").text, "Taux &horaire");
    EXPECT_EQ(LangGetCurrent(), 0);
    EXPECT_EQ(CLangState::Instance().Depth(), 0);

    const Result r = Eval("FOCUS(@Donnée:Taux horaire; \"ici\")");
    EXPECT_EQ(r.text, "ici");
    EXPECT_EQ(doc.GetFieldToShow(), Value(x));
    // Cleared first, otherwise the field left by the evaluation above would hide whether check
    // mode moves the focus.
    doc.SetFieldToShow(0);
    Eval("FOCUS(@Donnée:Taux horaire)", kCalcCheck);
    EXPECT_EQ(doc.GetFieldToShow(), 0);
    EXPECT_EQ(Eval("FOCUS(3)").code, 1);
}

TEST_F(CalcContextKeywordsTest, SetData)
{
    // The period is left blank, so 5 goes to period -1, and the fourth argument, 7, becomes the
    // result in place of the written value.
    Result r = Eval("SETDATA(@Donnée:X; 5; ; 7)");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Show(r.number), "7.00");
    EXPECT_EQ(Stored(x, -1), "5.00");

    // Periods count from 1 in a formula and from 0 in storage: 2 here is read back as period 1,
    // and the 4 used further down as period 3.
    r = Eval("SETDATA(@Donnée:X; 6; 2)");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.text, "6.  ");  // the text written (two decimals, blanks for zeros)
    EXPECT_EQ(Stored(x, 1), "6.00");

    // The clock is fixed so that AUJOURDHUI() gives a known day, and released right after the
    // evaluation. The date item stores the plain day number.
    KestromClock::Set([] { return LocalTime{2024, 3, 5, 8, 0, 0}; });
    EXPECT_EQ(Eval("SETDATA(@Donnée:D; AUJOURDHUI())").code, 0);
    KestromClock::Set({});
    int32_t today = 0;
    DateToDayNumber(2024, 3, 5, today);
    EXPECT_EQ(Stored(d, -1), Show(Fract64(today)));

    // Nothing is written in check mode, after an error or for a bad period.
    EXPECT_EQ(Eval("SETDATA(@Donnée:X; 8; 4)", kCalcCheck).code, 0);
    EXPECT_EQ(Eval("SETDATA(@Donnée:X; 1/0; 4)").code, 1);
    EXPECT_EQ(Eval("SETDATA(@Donnée:X; 8; 99)").code, 1);
    // Period -1 still holds 5 here, so this also shows that the direct read does not fall back to
    // it.
    EXPECT_EQ(Stored(x, 3), "empty");
    EXPECT_EQ(Eval("SETDATA(@Donnée:X 8)").code, kCalcMsgNoSeparator);

    // The trace line names the field written.
    CalcTraceState().flags = 1;
    // The dialog is announced before the evaluation that opens it.
    norvale::testing::TestUi().ExpectDialog(CCalcDebugState::kTemplate, platform::kOk);
    Eval("SETDATA(@Donnée:X; 2)");
    // Copied before Reset, which also ends tracing for the last evaluation.
    const std::string trace = CalcTraceState().text;
    CalcTraceState().Reset();
    EXPECT_NE(trace.find(W("SETDATA( @Donnée:X ; 2.   )")), std::string::npos) << trace;
    EXPECT_EQ(Eval("SETDATA(8; 8)").code, 1);
}

TEST_F(CalcContextKeywordsTest, Messages)
{
    TestUi().ExpectMessageText("Attention");
    // MESSAGE returns its first argument. The "i:" prefix selects the information icon and is not
    // part of the text shown.
    EXPECT_EQ(Show(Eval("MESSAGE(4; \"i:Attention\")").number), "4.00");
    ASSERT_EQ(TestUi().Boxes().size(), 1u);
    EXPECT_EQ(TestUi().Boxes()[0].text, "Attention");
    EXPECT_EQ(TestUi().Boxes()[0].icon, platform::Icon::Information);

    SetJournalHeading("Dupont: ");
    // Without a prefix the text goes to the journal. Three identical messages under one heading
    // leave a single line.
    for (int i = 0; i < 3; ++i)
        Eval("MESSAGE(1; \"Contrôler le taux\")");
    EXPECT_EQ(CMessageJournal::Instance().GetText(), W("Dupont: \vDupont: Contrôler le taux\r\n"));
    // Nothing in check mode.
    Eval("MESSAGE(1; \"i:x\")", kCalcCheck);
}

TEST_F(CalcContextKeywordsTest, Sequences)
{
    struct Case {
        const char* source;
        int code;
        const char* number;
    };
    // Rows that fail carry no number, since only the code is compared for them. OP gives its last
    // value and OP1 its first; OP1 refuses OP or TANTQUE as first argument but accepts OP later.
    // The counting rows set VARTEMP(1) to 0 themselves: with a condition that stays true the count
    // ends at 2000, the limit of passes for one loop.
    const Case cases[] = {
        {"OP(1; 2; 3)", 0, "3.00"},
        {"OP(1/0; 2)", 0, "2.00"},  // errors do not count in evaluate mode
        {"OP1(5; 6; 7)", 0, "5.00"},
        {"OP1(OP(1; 2); 3)", 1, nullptr},
        {"OP1(TANTQUE(0; 1); 3)", 1, nullptr},
        {"OP1(1; OP(2; 3))", 0, "1.00"},
        {"OP1(1)", kCalcMsgNoSeparator, nullptr},
        {"OP1(1; 2", kCalcMsgNoClose, nullptr},
        {"TANTQUE(0; 1/0)", 0, "1.00"},  // a false condition only reads the body
        {"TANTQUE(1; 5)", 0, "5.00"},    // stops after its passes without error
        {"OP(VARTEMP(1; 0); TANTQUE(1; VARTEMP(1; VARTEMP(1) + 1)); VARTEMP(1))", 0, "2'000.00"},
        {"OP(VARTEMP(1; 0); TANTQUE(VARTEMP(1) < 3; VARTEMP(1; VARTEMP(1) + 1)); VARTEMP(1))", 0, "3.00"},
        {"TANTQUE(1 5)", kCalcMsgNoSeparator, nullptr},
        {"RUBRIQUE_SUPPRIMEE(\"ABCDEFGH1\")", 1, nullptr},
        {"RUBRIQUE_SUPPRIMEE(1 2)", kCalcMsgNoClose, nullptr},
    };
    for (const Case& c : cases) {
        const Result r = Eval(c.source);
        EXPECT_EQ(r.code, c.code) << c.source;
        if (c.code == 0) {
            EXPECT_EQ(Show(r.number), c.number) << c.source;
        }
    }
    // Checked after the whole table, so the rows refused inside OP1 must not leave the flag set
    // either.
    EXPECT_FALSE(CalcState().sequenceFlag);

    // Loops nested in loops stop at a bound for the whole evaluation.
    const Result nested =
        Eval("OP(VARTEMP(1; 0); TANTQUE(1; TANTQUE(1; TANTQUE(1; VARTEMP(1; VARTEMP(1) + 1)))); VARTEMP(1))");
    EXPECT_EQ(nested.code, 0);
    // Three levels of 2000 passes each would count to 8,000,000,000; the shared bound keeps the
    // count at 100000 or less.
    EXPECT_LE(nested.number, Fract64(100000));
    EXPECT_GE(nested.number, Fract64(2000));

    // In check mode the loop body is only read, whatever the condition.
    EXPECT_EQ(Eval("TANTQUE(1; SETDATA(@Donnée:X; 5))", kCalcCheck).code, 0);
    // In evaluate mode this body would have written 5 to period -1.
    EXPECT_EQ(Stored(x, -1), "empty");
}

TEST_F(CalcContextKeywordsTest, ATemporaryItemReadingItselfInOp1)
{
    CRubrique* t = AddDatum(3, "TEMPTTTT", "T");
    t->ChangeModes(0, rub::kModeTemporaire);
    // T's calculation reads T again in the second argument of OP1. The result stays the first
    // argument, 1, with code 0, and the final depth of 0 shows that the contexts entered on the
    // way were left again.
    t->GetField(rub::kValeur)->calcul.SetText(Compile("OP1(1; @Donnée:T)"), &table);
    const Result r = Eval("@Donnée:T");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Show(r.number), "1.00");
    EXPECT_EQ(CalcState().Depth(), 0);
}

}  // namespace
