// Keywords of conditions, logic, numbers, percentages and temporaries, and
// the frame they share: first error, naming of the keyword, skip and check
// modes.
#include "duzazore/calc/CalcLogicKeywords.h"

#include <gtest/gtest.h>

#include <string>

#include "duzazore/calc/tests/CalcEvalSupport.h"

namespace {

using calctest::Result;

class CalcLogicKeywordsTest : public calctest::CalcEval { };

struct Case {
    const char* source;
    int code;
    const char* number;  // as FormatFract64 writes it, or "empty"
    int type;            // checked when >= 0
};

void Check(const Result& r, const Case& c)
{
    EXPECT_EQ(r.code, c.code) << c.source;
    if (c.code != 0)
        return;
    EXPECT_EQ(calctest::ShowNumber(r.number), c.number) << c.source;
    if (c.type >= 0) {
        EXPECT_EQ(r.type, c.type) << c.source;
    }
}

TEST_F(CalcLogicKeywordsTest, ConditionsAndLogic)
{
    const Case cases[] = {
        {"SI(0; 1/0; 5)", 0, "5.00", kCalcTypeNumber},  // the untaken branch divides nothing
        {"SI(1; 5; 1/0)", 0, "5.00", kCalcTypeNumber},
        {"SI(VIDE(); 1; 2)", 0, "2.00", kCalcTypeNumber},
        {"SI(3 > 2; 1; 2)", 0, "1.00", kCalcTypeNumber},
        {"SI(0; 2)", 0, "empty", kCalcTypeList},
        {"SI(1; 1/0; 5)", 1, nullptr, -1},  // the taken branch does divide
        {"NON(VIDE())", 0, "1.00", kCalcTypeCount},
        {"NON(0)", 0, "1.00", -1},
        {"NON(7)", 0, "0.00", -1},
        {"ET(VIDE(); 1)", 0, "1.00", kCalcTypeCount},
        {"ET(1; 0; 1/0)", 0, "0.00", kCalcTypeCount},
        {"ET(1; 2)", 0, "1.00", kCalcTypeCount},
        {"OU(VIDE(); 0)", 0, "0.00", kCalcTypeCount},
        {"OU(1; 1/0)", 0, "1.00", kCalcTypeCount},
        {"OU(0; 1/0)", 1, nullptr, -1},
        {"DEFAUT(VIDE(); 10)", 0, "10.00", -1},
        {"DEFAUT(4; 10)", 0, "4.00", -1},
        {"DEFAUT(4; 1/0)", 0, "4.00", -1},  // y is only read
        {"DEFAUT(4)", 1, nullptr, -1},
        {"VIDE(1/0)", 0, "0.00", kCalcTypeCount},  // the error inside does not count
    };
    for (const Case& c : cases)
        Check(Eval(c.source), c);

    // DEFAUT on a text: an empty text has no value.
    Result r = Eval("DEFAUT(\"\"; \"n\")");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.type, kCalcTypeText);
    EXPECT_EQ(r.text, "n");
}

TEST_F(CalcLogicKeywordsTest, DefautOnAnItemField)
{
    AddDatum(1, "ITEMXXXX", "X");
    const std::string tokens = Compile("DEFAUT(@Donnée:X; 10)");
    EXPECT_EQ(Show(EvalTokens(tokens).number), "10.00");
    employee->SetValue(Fract64(4), rub::MakeFieldId(1, rub::kValeur), 3, 0);
    EXPECT_EQ(Show(EvalTokens(tokens).number), "4.00");
    EXPECT_EQ(EvalTokens(Compile("DEFAUT(@Donnée:X)")).code, 1);
}

TEST_F(CalcLogicKeywordsTest, Aggregates)
{
    const Case cases[] = {
        {"MIN(3; VIDE(); 1)", 0, "1.00", kCalcTypeNumber},
        {"MAX(3; VIDE(); 1)", 0, "3.00", kCalcTypeNumber},
        {"MIN(VIDE())", 0, "empty", kCalcTypeCount},
        {"MAX(-2; -5)", 0, "-2.00", -1},
        {"SOMME(1; VIDE(); 2.5)", 0, "3.50", kCalcTypeCount},
        {"SOMME(VIDE())", 0, "0.00", kCalcTypeCount},
        {"MOYENNE(2; VIDE(); 4)", 0, "3.00", kCalcTypeCount},
        {"MOYENNE(VIDE())", 0, "0.00", kCalcTypeCount},
    };
    for (const Case& c : cases)
        Check(Eval(c.source), c);

    // Of equal values the first stays: 2 and 2.00 differ in their decimals.
    const Result first = Eval("MAX(2; 2.00)");
    const Result two = Eval("2");
    EXPECT_EQ(first.number.High(), two.number.High());
    EXPECT_EQ(first.number.Low(), two.number.Low());

    // An empty argument is a missing parameter of the keyword it is in.
    CalcState().failingKeyword = 0;
    EXPECT_EQ(Eval("MOYENNE()").code, kCalcMsgMissingArg);
    EXPECT_EQ(CalcState().failingKeyword, kCalcKeywordStringBase + kKwMoyenne);
}

TEST_F(CalcLogicKeywordsTest, Rounding)
{
    const Case cases[] = {
        {"ARRONDI(1.025)", 0, "1.05", kCalcTypeNumber},
        {"ARRONDI(1.025; 0.05; 0)", 0, "1.00", -1},
        {"ARRONDI(-1.025)", 0, "-1.05", -1},
        {"ARRONDI(12.5; 1)", 0, "13.00", -1},
        {"ARRONDI(12.5; 1; 0)", 0, "12.00", -1},
        {"ARRONDI(7; 0)", 0, "7.00", -1},
        {"ARRONDI(1.04; 0.1)", 0, "1.00", -1},
        {"ARRONDI(VIDE())", 0, "empty", -1},
    };
    for (const Case& c : cases)
        Check(Eval(c.source), c);
}

TEST_F(CalcLogicKeywordsTest, Percentages)
{
    const Case cases[] = {
        {"C%(20; 6.5)", 0, "1.30", kCalcTypeNumber},
        {"A%(20; 6.5)", 0, "21.30", kCalcTypeNumber},
        {"S%(21.3; 6.5)", 0, "20.00", kCalcTypeNumber},
        {"M%(21.3; 6.5)", 0, "1.30", kCalcTypeNumber},
        {"T%(21.3; 20)", 0, "6.50", kCalcTypeNumber},
        {"C%(VIDE(); 5)", 0, "empty", -1},
        {"C%(20; VIDE())", 0, "empty", -1},
        {"A%(20; VIDE())", 0, "20.00", -1},
        {"S%(10; VIDE())", 0, "10.00", -1},
        {"T%(VIDE(); 0)", 0, "empty", -1},  // an empty amount skips the computation
        {"S%(10; -100)", 1, nullptr, -1},
        {"M%(10; -100)", 1, nullptr, -1},
        {"T%(10; 0)", 1, nullptr, -1},
        {"T%(10; VIDE())", 1, nullptr, -1},
        {"C%(20 6.5)", kCalcMsgNoSeparator, nullptr, -1},
        {"C%(\"a\"; 6.5)", kCalcMsgNotNumeric, nullptr, -1},
    };
    for (const Case& c : cases)
        Check(Eval(c.source), c);

    // S% with a rate of -100 gives the empty value besides the failure.
    const Result r = Eval("S%(10; -100)");
    EXPECT_TRUE(r.number.Fast_IsNaN());
    // Only evaluating fails: checking the calculation accepts it.
    EXPECT_EQ(Eval("S%(10; -100)", kCalcCheck).code, 0);
}

TEST_F(CalcLogicKeywordsTest, TemporaryVariables)
{
    CCalcState& s = CalcState();
    EXPECT_EQ(Show(Eval("VARTEMP(3; 12) * 0 + VARTEMP(3)").number), "12.00");
    EXPECT_EQ(Eval("VARTEMP(10; 1)").code, 1);

    const Result named = Eval("VARTEMP(\"Total\"; 5)");
    EXPECT_EQ(named.code, 0);
    EXPECT_EQ(Show(named.number), "5.00");
    EXPECT_EQ(s.Temp(99).name, "Total");
    EXPECT_EQ(Show(s.Temp(99).number), "5.00");
    // Named slots live on to the next evaluation; the next name takes slot 98.
    EXPECT_EQ(Show(Eval("VARTEMP(\"Total\")").number), "5.00");
    Eval("VARTEMP(\"Autre\"; 1)");
    EXPECT_EQ(s.Temp(98).name, "Autre");

    const Result negative = Eval("VARTEMP(-3; 4) * 0 + VARTEMP(3)");
    EXPECT_EQ(Show(negative.number), "4.00");  // -3 wrote slot 3
    EXPECT_EQ(Show(Eval("VARTEMP(-3)").number), "empty");

    const Result nokey = Eval("VARTEMP(\"\"; 4)");
    EXPECT_EQ(nokey.code, 0);
    EXPECT_EQ(Show(nokey.number), "4.00");
    for (int i = 10; i < 98; ++i)
        EXPECT_TRUE(s.Temp(i).name.empty());

    // Several keys: every key with a value is written, the last value written or read is given.
    EXPECT_EQ(Show(Eval("VARTEMP(1; 5; 2; 7; 1)").number), "5.00");
    EXPECT_EQ(Show(Eval("VARTEMP(1; 5; 2; 7; 2)").number), "7.00");
    // Checking writes nothing and reads the undefined type.
    const Result checked = Eval("VARTEMP(\"Check\"; 2) * 0 + VARTEMP(\"Total\")", kCalcCheck);
    EXPECT_EQ(checked.code, 0);
    for (int i = 0; i < kCalcTempCount; ++i)
        EXPECT_NE(s.Temp(i).name, "Check");

    // When every named slot is taken, a new name fails.
    ClearCalcTempVars();
    for (int i = 10; i < 100; ++i)
        s.WriteTemp(i).name = "n" + std::to_string(i);
    EXPECT_EQ(Eval("VARTEMP(\"Neu\"; 1)").code, 1);
    ClearCalcTempVars();
}

TEST_F(CalcLogicKeywordsTest, FirstErrorNamesTheKeyword)
{
    CalcState().failingKeyword = 0;
    Result r = Eval("SI(1, 2)");
    EXPECT_EQ(r.code, kCalcMsgNoSeparator);
    EXPECT_EQ(CalcState().failingKeyword, kCalcKeywordStringBase + kKwSi);

    // A missing parenthesis names the innermost call.
    CalcState().failingKeyword = 0;
    EXPECT_EQ(Eval("MIN(1; NON(2; 3)").code, kCalcMsgNoClose);
    EXPECT_EQ(CalcState().failingKeyword, kCalcKeywordStringBase + kKwNon);

    // Only the first error counts, and nothing is computed after it: the
    // temporary after the failing argument is not written.
    ClearCalcTempVars();
    EXPECT_EQ(Eval("SOMME(\"a\"; VARTEMP(\"After\"; 1))").code, kCalcMsgNotNumeric);
    EXPECT_TRUE(CalcState().Temp(99).name.empty());

    // A keyword without evaluator fails with 1; one without "(" with 41008.
    EXPECT_EQ(Eval("CONTROLE(1)").code, 1);
    CalcState().failingKeyword = 0;
    EXPECT_EQ(Eval("MIN 1").code, kCalcMsgNoOpen);
    EXPECT_EQ(CalcState().failingKeyword, kCalcKeywordStringBase + kKwMin);
}

TEST_F(CalcLogicKeywordsTest, CheckModeStopsAtTheError)
{
    const std::string tokens = Compile("1 + SI(1, 2)");
    const Result evaluated = EvalTokens(tokens);
    const Result checked = EvalTokens(tokens, kCalcCheck);
    EXPECT_EQ(checked.code, kCalcMsgNoSeparator);
    // The position stays where the separator was expected: on the comma.
    EXPECT_EQ(tokens[size_t(checked.consumed)], ',');
    EXPECT_EQ(evaluated.code, kCalcMsgNoSeparator);
}

TEST_F(CalcLogicKeywordsTest, NestedBrokenCallsAreCheckedOnce)
{
    // Every unclosed call once read its inner calls' arguments again: the
    // calls made doubled with each level.
    constexpr int kLevels = 20;
    std::string source;
    for (int i = 0; i < kLevels; ++i)
        source += "MIN(;";
    const std::string tokens = Compile(source);
    const Result checked = EvalTokens(tokens, kCalcCheck);
    EXPECT_EQ(CalcState().keywordCalls, kLevels);
    EXPECT_EQ(checked.code, kCalcMsgMissingArg);
    EXPECT_EQ(CalcState().failingKeyword, kCalcKeywordStringBase + kKwMin);
    // The position is the first error: the missing first argument.
    EXPECT_EQ(tokens.substr(size_t(checked.consumed), 2), Compile(";"));
}

}  // namespace
