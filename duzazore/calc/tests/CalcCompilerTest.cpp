#include "duzazore/calc/CalcCompiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duzazore/calc/CalcKeywords.h"
#include "duzazore/calc/tests/CalcTestItems.h"
#include "platform/StringTable.h"

namespace {

using calctest::Kw;
using calctest::Ref;
using calctest::W;

class CalcCompilerTest : public calctest::CalcItems {
protected:
    std::string Compile(const std::string& source)
    {
        std::string tokens;
        int error = 99;
        EXPECT_EQ(CompileCalc(&reasons, &table, source, tokens, error), 1) << source;
        EXPECT_EQ(error, -1) << source;
        return tokens;
    }
    // The index where compilation stops, -1 when it stops without one.
    int CompileError(const std::string& source)
    {
        std::string tokens;
        int error = 99;
        EXPECT_EQ(CompileCalc(&reasons, &table, source, tokens, error), 0) << source;
        return error;
    }
    std::string Decompile(const std::string& tokens)
    {
        std::string text;
        DecompileCalcText(&reasons, &table, tokens, text);
        return text;
    }
};

TEST_F(CalcCompilerTest, CompilesToTheTokenBytes)
{
    AddItem(1, "SALAIRE1", 2, "Salaire");
    AddItem(2, "SALBASE1", 2, "Salaire de base");
    AddItem(3, "AVSDED11", 4, "AVS");
    struct Case {
        const char* source;
        std::string tokens;
    } cases[] = {
        {"MIN(a;b)", Kw(kKwMin) + Kw(kKwOpen) + "a" + Kw(kKwSeparator) + "b" + Kw(kKwClose)},
        // No delimiter is needed after a keyword; the longest one wins.
        {"minute(", Kw(kKwMinute) + Kw(kKwOpen)},
        {"SIMPLE", Kw(kKwSi) + "MPLE"},
        {"a<=b<>c", "a" + Kw(kKwLessEqual) + "b" + Kw(kKwNotEqual) + "c"},
        {"Aujourdhui()", Kw(kKwAujourdhui) + Kw(kKwOpen) + Kw(kKwClose)},
        {"@Ind:Salaire de base*2", Ref("SALBASE1", 1) + Kw(kKwTimes) + "2"},
        {"@ind:SALAIRE+1", Ref("SALAIRE1", 1) + Kw(kKwPlus) + "1"},
        {"@Déd:AVS", Ref("AVSDED11", 1)},
        // Strings and comments stay text.
        {"\"MIN(1;2)\"+1", "\"MIN(1;2)\"" + Kw(kKwPlus) + "1"},
        {"1 // MIN(@Ind:x\n+2", "1 " + Kw(kKwComment) + " MIN(@Ind:x\n" + Kw(kKwPlus) + "2"},
        // Numbers stay characters; a misspelt function is left to the evaluator.
        {"1.5 * MINX(", "1.5 " + Kw(kKwTimes) + " " + Kw(kKwMin) + "X" + Kw(kKwOpen)},
        {"CUMUL()", Kw(kKwCumul) + Kw(kKwOpen) + "\"=0\"" + Kw(kKwClose)},
        {"CUMUL ( )", Kw(kKwCumul) + " " + Kw(kKwOpen) + " \"=0\"" + Kw(kKwClose)},
        {"CUMUL(\"@Déd:\")", Kw(kKwCumul) + Kw(kKwOpen) + "\"=0\"" + Kw(kKwClose)},
        {"CUMUL(\"@E.Déd:\";2)",
         Kw(kKwCumul) + Kw(kKwOpen) + "\"=1\"" + Kw(kKwSeparator) + "2" + Kw(kKwClose)},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compile(W(c.source)), c.tokens) << c.source;
}

TEST_F(CalcCompilerTest, Errors)
{
    AddItem(1, "SALAIRE1", 2, "Salaire");
    struct Case {
        std::string source;
        int error;
    } cases[] = {
        {"1+@Ind:Inconnu", 2},      // no such item: at the "@"
        {"\"abc\ndef\"", 4},        // unterminated string: at its line end
        {"CUMUL 1", -1},            // filter keyword without "("
        {"SISOUMIS()", 9},          // the filter must open with a quote
        {"SISOUMIS(\"XYZ\")", 13},  // a word that names nothing
        {"1+\x02"
         "3",
         2},  // a byte that would be read as a token
        {std::string("a\0b", 3), 1},
        {"\"\x04\"", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompileError(c.source), c.error) << c.source;
}

TEST_F(CalcCompilerTest, DecompilesInTheCurrentLanguage)
{
    AddItem(1, "SALAIRE1", 2, "Salaire");
    struct Case {
        std::string tokens;
        const char* text;
    } cases[] = {
        {Kw(kKwMin) + Kw(kKwOpen) + "a" + Kw(kKwSeparator) + "b" + Kw(kKwClose), "MIN(a;b)"},
        {Kw(kKwCumul) + Kw(kKwOpen) + "\"=0\"" + Kw(kKwClose), "CUMUL(\"@Déd:\")"},
        {Ref("SALAIRE1", 1) + Kw(kKwTimes) + "2", "@Ind:Salaire*2"},
        {Ref("DISPARU1", 3), "RUBRIQUE_SUPPRIMEE( \"DISPARU13\" )"},
        {std::string{kCalcOldRefByte, 6, 20}, "RUBRIQUE_SUPPRIMEE( 4 , 18)"},
        // A token cut short by the end of a damaged string is left out.
        {"1" + std::string(1, kCalcRefByte) + "ABC", "1"},
        {"2" + std::string(1, kCalcKeywordByte), "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decompile(c.tokens), W(c.text));

    // The item's current name is shown after a rename.
    table.FindById("SALAIRE1")->SetName(rub::MakeFieldId(1, rub::kValeur), "Gage", 0);
    EXPECT_EQ(Decompile(Ref("SALAIRE1", 1)), "@Ind:Gage");

    // Another language's table gives other keyword texts for the same tokens.
    auto other = std::make_shared<platform::StringTable>();
    other->Parse("50052\tMINI\n50010\t(\n50011\t)\n50002\t,\n");
    CLangState::Instance().SetActive(other);
    EXPECT_EQ(Decompile(Kw(kKwMin) + Kw(kKwOpen) + "a" + Kw(kKwSeparator) + "b" + Kw(kKwClose)), "MINI(a,b)");
    EXPECT_EQ(Compile("mini(a,b)"), Kw(kKwMin) + Kw(kKwOpen) + "a" + Kw(kKwSeparator) + "b" + Kw(kKwClose));
}

TEST_F(CalcCompilerTest, MapsTokenPositionsToTextPositions)
{
    AddItem(1, "SALAIRE1", 2, "Salaire");
    // SI( @Ind:Salaire ;1;2)
    const std::string tokens = Kw(kKwSi) + Kw(kKwOpen) + " " + Ref("SALAIRE1", 1) + " " + Kw(kKwSeparator) +
                               "1" + Kw(kKwSeparator) + "2" + Kw(kKwClose);
    struct Case {
        int tokenPos;
        int textPos;
    } cases[] = {
        {0, 2},    // after the first token: "SI"
        {3, 3},    // inside "(": "SI("
        {5, 4},    // the blank
        {6, 16},   // inside the reference: after its name
        {14, 16},  // its last byte
        {17, 18},  // the ';' token (its second byte)
        {100, 0},  // never reached
    };
    for (const Case& c : cases) {
        std::string text;
        int pos = c.tokenPos;
        DecompileCalc(&reasons, &table, tokens, text, pos);
        EXPECT_EQ(text, "SI( @Ind:Salaire ;1;2)");
        EXPECT_EQ(pos, c.textPos) << c.tokenPos;
    }
}

// Every keyword and operator, the four filter keywords with each kind of
// filter, references and the text that stays text: compiling the decompiled
// text gives the same token string again.
TEST_F(CalcCompilerTest, DecompiledTextCompilesToTheSameTokens)
{
    AddItem(1, "SALAIRE1", 2, "Salaire");
    AddItem(2, "SALBASE1", 2, "Salaire de base");
    CRubrique* ded = AddItem(3, "AVSDED11", 4, "AVS");
    ded->ChangeModes(0, rub::UsedBitOf(rub::kQuantite) | rub::UsedBitOf(rub::kEValeur));
    ded->SetName(rub::MakeFieldId(3, rub::kQuantite), "Taux AVS", 0);
    ded->SetName(rub::MakeFieldId(3, rub::kEValeur), "AVS employeur", 0);
    AddItem(4, "DONNEE11", 1, "Heures");
    AddBase(5, "BASEAVS1", "AVS");
    AddBase(6, "BASEAC11", "AC");

    std::vector<std::string> corpus;
    for (int code = 1; code <= kCalcMaxKeywordCode; ++code) {
        if (!IsCalcKeywordCode(code))
            continue;
        const std::string form = CalcKeywordText(code);
        ASSERT_FALSE(form.empty()) << code;
        if (IsCalcFilterKeyword(code))
            corpus.push_back(form + "(\"AVS&!AC\";1)");
        else if (code >= kCalcFirstFunctionCode)
            corpus.push_back(form + "(1; \"texte\")");
        else
            corpus.push_back("1 " + form + " 2");
    }
    const char* more[] = {
        "CUMUL()",
        "CUMUL(\"@Déd:\") + CUMUL(\"@E.Déd:\"; @Ind:Salaire; 11)",
        "SISOUMIS(\"AVS|AC\"; @Ind:Salaire de base)",
        "SINONSOUMIS(\"!AVS\";@Ind:Salaire)",
        "SIRUBSOUMISE(\"2.1&AVS\";@Ind:Salaire)",
        "CUMUL(\"10.1|RARURA:Raison deux|RARURA:non déclaré\")",
        "@Déd:AVS + @Coef:Taux AVS * @E.Déd:AVS employeur - @Donnée:Heures",
        "SI(@Donnée:Heures > 0; \"MIN et MAX\"; 0) // MIN\nMAX(1;2)",
        "  \t1,5 % \r\n",
    };
    for (const char* m : more)
        corpus.push_back(W(m));

    for (const std::string& source : corpus) {
        const std::string tokens = Compile(source);
        const std::string text = Decompile(tokens);
        EXPECT_EQ(Compile(text), tokens) << source << " -> " << text;
    }
}

}  // namespace
