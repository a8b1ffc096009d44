// The calculation trace: lines by depth, the rendering of values, errors on
// the failing lines, and what an evaluation writes when the trace is on.
#include "duzazore/calc/CCalcTrace.h"

#include <gtest/gtest.h>

#include <string>

#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "duzazore/calc/CCalcDebugState.h"
#include "testsupport/TestUi.h"

namespace {

using calctest::Result;

class CCalcTraceTest : public calctest::CalcEval {
protected:
    void SetUp() override
    {
        CalcEval::SetUp();
        CalcTraceState().Reset();
    }
    void TearDown() override
    {
        CalcTraceState().Reset();
        CalcEval::TearDown();
    }
};

TEST_F(CCalcTraceTest, ValuesAsTheLinesShowThem)
{
    const std::string thirty(30, 'x');
    {
        CCalcTrace line;
        line.BeginCall(kCalcKeywordStringBase + kKwMin);
        line.AddValue(kCalcTypeText, Fract64(), thirty + "y");
        line.AddValue(kCalcTypeText, Fract64(), thirty);
        line.AddValue(kCalcTypeList, CalcEmptyNumber(), "a");
        line.AddValue(kCalcTypeList, Fract64(275, 2), "b");
        line.AddValue(kCalcTypeNumber, CalcEmptyNumber(), "");
        line.AddValue(kCalcTypeDate, Fract64(0), "");
        line.AddValue(kCalcTraceRawText, Fract64(), "label");
        line.End(0, kCalcTypeNumber, Fract64(15, 1), "");
    }
    EXPECT_EQ(CalcTraceState().text, "MIN( \"" + thirty + "...\" ; \"" + thirty +
                                         "\" ; <vide>/a ; 2/b ; <vide> ;  ; label ) ==> 1.50\r\n");
    EXPECT_EQ(CalcTraceState().depth, 0);

    // Values read in check or skip mode are not shown; the end of the line
    // shows the result as in the mode the line began in.
    CalcTraceState().text.clear();
    {
        CCalcTrace line;
        line.AddValue(kCalcTypeNumber, Fract64(1), "");
        CalcState().mode = kCalcSkip;
        line.AddOperator(kKwPlus, kCalcTypeNumber, Fract64(2), "");
        line.End(0, kCalcTypeNumber, Fract64(3), "");
    }
    EXPECT_EQ(CalcState().mode, kCalcEvaluate);
    // Numbers are written with two decimals, zero decimals as blanks.
    EXPECT_EQ(CalcTraceState().text, "1.   + ___ ==> 3.  \r\n");
}

TEST_F(CCalcTraceTest, NestedLinesComeFirstAndAreIndented)
{
    {
        CCalcTrace outer;
        outer.BeginCall(kCalcKeywordStringBase + kKwSi);
        {
            CCalcTrace inner;
            inner.BeginCall(kCalcKeywordStringBase + kKwVide);
            inner.EndWithError();
        }
        outer.End(41013, kCalcTypeNumber, Fract64(1), "");
    }
    EXPECT_EQ(CalcTraceState().text, "  VIDE(  ) ==>  >ERREUR< \r\nSI(  ) ==>  >ERREUR< \r\n");
}

TEST_F(CCalcTraceTest, EvaluationWritesOperationsReferencesAndCalls)
{
    AddDatum(1, "ITEMXXXX", "Salaire");
    employee->SetValue(Fract64(100), rub::MakeFieldId(1, rub::kValeur), 3, 0);
    CalcTraceState().flags = 1;
    CalcTraceState().text = "left over";

    norvale::testing::TestUi().ExpectDialog(CCalcDebugState::kTemplate, platform::kOk);
    const Result r = Eval("SI(1; S%(@Donnée:Salaire; -100)) + 2");
    EXPECT_EQ(r.code, 1);
    // The failing call and the call that fails because of it show the error.
    // The failing call and the call that fails because of it show the error;
    // after the error SI reads on without computing.
    EXPECT_EQ(CalcTraceState().text, calctest::W("    @Donnée:Salaire[P4] ==> 100.  \r\n"
                                                 "  S%( 100.   ; -100.   ) ==>  >ERREUR< \r\n"
                                                 "SI( 1.   ; ___ ) ==>  >ERREUR< \r\n"
                                                 "<vide> + 2.   ==> 2.  \r\n"));

    // Checking writes nothing; with the trace off nothing is written either.
    CalcTraceState().text.clear();
    Eval("MIN(1; 2)", kCalcCheck);
    EXPECT_EQ(CalcTraceState().text, "");
    CalcTraceState().flags = 0;
    Eval("MIN(1; 2)");
    EXPECT_EQ(CalcTraceState().text, "");
}

}  // namespace
