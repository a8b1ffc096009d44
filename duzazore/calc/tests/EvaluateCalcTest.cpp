// The entry point: evaluation state, temporaries, the syntax check and the
// acceptance of a calculation typed in the editor.
#include "duzazore/calc/EvaluateCalc.h"

#include <gtest/gtest.h>

#include <string>

#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "testsupport/TestUi.h"

namespace {

using calctest::Result;
using calctest::W;
using norvale::testing::TestUi;

class EvaluateCalcTest : public calctest::CalcEval { };

TEST_F(EvaluateCalcTest, EmptyTokenStringHasNoOperand)
{
    const Result r = EvalTokens("");
    EXPECT_EQ(r.code, kCalcMsgMissingArg | kCalcNameKeyword);
    EXPECT_EQ(r.type, kCalcTypeCount);
    // The syntax check never evaluates an empty calculation.
    std::string text;
    int position = -1;
    EXPECT_EQ(CheckCalcSyntax(&doc, employee.get(), 0, nullptr, "", text, position), 0);
    EXPECT_EQ(position, 0);
}

TEST_F(EvaluateCalcTest, StateIsSetForTheEvaluationAndRestoredAfterIt)
{
    CCalcState& s = CalcState();
    EXPECT_EQ(s.Depth(), 0);
    EXPECT_EQ(EvalTokens("1").code, 0);
    EXPECT_EQ(s.Depth(), 0);
    EXPECT_EQ(s.document, nullptr);  // cleared when the outermost evaluation ends

    // An evaluation running inside another one gives the outer state back.
    PushCalcContext();
    s.valueSet = company.get();
    s.period = 9;
    s.mode = kCalcCheck;
    s.fieldUnderComputation = 77;
    EXPECT_EQ(EvalTokens("1", kCalcEvaluate, 2, 5).code, 0);
    EXPECT_EQ(s.valueSet, company.get());
    EXPECT_EQ(s.period, 9);
    EXPECT_EQ(s.mode, kCalcCheck);
    EXPECT_EQ(s.fieldUnderComputation, 77);
    EXPECT_EQ(s.Depth(), 1);
    PopCalcContext();
}

TEST_F(EvaluateCalcTest, Temporaries)
{
    CCalcState& s = CalcState();
    s.WriteTemp(3).number = Fract64(5);
    s.WriteTemp(3).type = kCalcTypeNumber;
    s.WriteTemp(10).name = "TOTAL";
    s.WriteTemp(10).number = Fract64(7);
    s.WriteTemp(10).type = kCalcTypeNumber;

    // Every evaluation starts with fresh unnamed temporaries; named ones live on.
    EXPECT_EQ(EvalTokens("1").code, 0);
    EXPECT_TRUE(IsCalcEmpty(s.Temp(3).number));
    EXPECT_EQ(s.Temp(3).type, kCalcTypeList);
    EXPECT_EQ(s.Temp(10).number, Fract64(7));
    EXPECT_EQ(s.Temp(10).name, "TOTAL");

    // A nested evaluation works on a copy: nothing it changes survives.
    PushCalcContext();
    s.WriteTemp(3).number = Fract64(1);
    PushCalcContext();
    s.WriteTemp(3).number = Fract64(2);
    s.WriteTemp(10).number = Fract64(8);
    PopCalcContext();
    EXPECT_EQ(s.Temp(3).number, Fract64(1));
    EXPECT_EQ(s.Temp(10).number, Fract64(7));
    EXPECT_EQ(EvalTokens("1").code, 0);  // resets slot 3 only for its own run
    EXPECT_EQ(s.Temp(3).number, Fract64(1));
    PopCalcContext();
    // What the outer level wrote before the nested run is still emptied next time.
    EXPECT_EQ(EvalTokens("1").code, 0);
    EXPECT_TRUE(IsCalcEmpty(s.Temp(3).number));

    ClearCalcTempVars();
    EXPECT_TRUE(s.Temp(10).name.empty());
    EXPECT_TRUE(IsCalcEmpty(s.Temp(10).number));
    EXPECT_EQ(s.Temp(10).type, kCalcTypeList);
}

TEST_F(EvaluateCalcTest, SyntaxCheckPointsIntoTheText)
{
    std::string text;
    int position = 0;
    EXPECT_EQ(CheckCalcSyntax(&doc, employee.get(), 0, nullptr, Compile("1 2"), text, position), 1);
    EXPECT_EQ(text, "1 2");
    EXPECT_EQ(position, 1);
    // Check mode carries out no division.
    EXPECT_EQ(CheckCalcSyntax(&doc, employee.get(), 0, nullptr, Compile("1/0"), text, position), 0);
    EXPECT_EQ(position, 0);
}

TEST_F(EvaluateCalcTest, CompileAndCheckAcceptsOrExplains)
{
    std::string tokens;
    int position = -1;

    std::string source = W("2 * (3 + 4)");
    EXPECT_EQ(CompileAndCheckCalc(&doc, &table, 0, nullptr, kCalcTypeNumber, source, tokens, position), 1);
    EXPECT_EQ(tokens, Compile("2 * (3 + 4)"));
    source.clear();
    EXPECT_EQ(CompileAndCheckCalc(&doc, &table, 0, nullptr, kCalcTypeNumber, source, tokens, position), 1);
    EXPECT_TRUE(tokens.empty());

    // A single word typed for a text or list field is a text constant.
    for (int kind : {kCalcTypeText, kCalcTypeList}) {
        source = "Bonjour";
        EXPECT_EQ(CompileAndCheckCalc(&doc, &table, 0, nullptr, kind, source, tokens, position), 1);
        EXPECT_EQ(source, "\"Bonjour\"");
        EXPECT_EQ(tokens, "\"Bonjour\"");
    }
    source = "Madame Dupont";
    EXPECT_EQ(CompileAndCheckCalc(&doc, &table, 0, nullptr, kCalcTypeText, source, tokens, position), 1);
    EXPECT_EQ(tokens, "\"Madame Dupont\"");
    // A quote inside the word stays part of the constant.
    source = "Le \"chef\"";
    EXPECT_EQ(CompileAndCheckCalc(&doc, &table, 0, nullptr, kCalcTypeText, source, tokens, position), 1);
    const Result r = EvalTokens(tokens);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.text, "Le \"chef\"");

    // The same word for a numeric field is refused with the general message.
    TestUi().ExpectMessage(kCalcMsgIncorrect);
    source = "Bonjour";
    EXPECT_EQ(CompileAndCheckCalc(&doc, &table, 0, nullptr, kCalcTypeNumber, source, tokens, position), 0);
    EXPECT_EQ(source, "Bonjour");

    // Not a plain word: refused even for a text field.
    TestUi().ExpectMessage(kCalcMsgIncorrect);
    source = "(1 + 2";
    EXPECT_EQ(CompileAndCheckCalc(&doc, &table, 0, nullptr, kCalcTypeText, source, tokens, position), 0);
    // The message is the fault's own when it has a number.
    TestUi().ExpectMessage(kCalcMsgNotNumeric);
    source = "1 + \"a\"";
    EXPECT_EQ(CompileAndCheckCalc(&doc, &table, 0, nullptr, kCalcTypeNumber, source, tokens, position), 0);

    // A name that no item has stops compilation: the position is in the source.
    TestUi().ExpectMessage(kCalcMsgIncorrect);
    source = "1 + @Inconnu";
    EXPECT_EQ(CompileAndCheckCalc(&doc, &table, 0, nullptr, kCalcTypeNumber, source, tokens, position), 0);
    EXPECT_EQ(position, 4);
}

// Parentheses or calls nested without end ran the compiler's check and the
// evaluation out of stack: past the bound of nested evaluations they are
// refused as a circular use, stored ones as typed ones.
TEST_F(EvaluateCalcTest, CalculationsNestedTooDeepAreRefused)
{
    const auto nested = [](int depth, const std::string& open) {
        std::string source;
        for (int i = 0; i < depth; ++i)
            source += open;
        source += "1";
        return source + std::string(size_t(depth), ')');
    };
    std::string tokens;
    int position = -1;
    // The calculation itself is the first level.
    std::string source = nested(kCalcMaxNesting - 1, "(");
    EXPECT_EQ(CompileAndCheckCalc(&doc, &table, 0, nullptr, kCalcTypeNumber, source, tokens, position), 1);
    EXPECT_EQ(EvalTokens(tokens).number, Fract64(1));

    for (const std::string& deep :
         {nested(kCalcMaxNesting, "("), nested(20000, "("), nested(20000, "INT(")}) {
        TestUi().ExpectMessage(kCalcMsgCircular);
        source = deep;
        EXPECT_EQ(CompileAndCheckCalc(&doc, &table, 0, nullptr, kCalcTypeNumber, source, tokens, position),
                  0);
        EXPECT_EQ(EvalTokens(Compile(deep)).code, kCalcMsgCircular);
        EXPECT_EQ(CalcState().Depth(), 0);
    }
}

TEST_F(EvaluateCalcTest, CompileAndCheckNamesBothItemsOfACircularUse)
{
    CRubrique* a = AddDatum(1, "ITEMAAAA", "Alpha");
    AddDatum(2, "ITEMBBBB", "Beta");
    const rub::FieldId fa = rub::MakeFieldId(1, rub::kValeur);
    const rub::FieldId fb = rub::MakeFieldId(2, rub::kValeur);
    CCalcul* calc = nullptr;
    ASSERT_TRUE(table.FindByNumber(fb)->GetCalcul(fb, calc));
    calc->SetText(Compile("@Donnée:Alpha + 1"), &table);
    (void)a;

    TestUi().ExpectMessage(kCalcMsgCircular);
    std::string source = W("@Donnée:Beta * 2");
    std::string tokens;
    int position = -1;
    EXPECT_EQ(CompileAndCheckCalc(&doc, &table, fa, nullptr, kCalcTypeNumber, source, tokens, position), 0);
    const auto boxes = TestUi().Boxes();
    ASSERT_FALSE(boxes.empty());
    const std::string& text = boxes.back().text;
    const size_t beta = text.find("Beta");
    const size_t alpha = text.find("Alpha");
    ASSERT_NE(beta, std::string::npos) << text;
    ASSERT_NE(alpha, std::string::npos) << text;
    EXPECT_LT(beta, alpha);  // the refused item first, then the one being computed
    EXPECT_EQ(boxes.back().icon, platform::Icon::Error);
}

}  // namespace
