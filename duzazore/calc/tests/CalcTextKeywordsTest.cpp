// Keywords of texts: conversion to text, extraction, cleaning, searching,
// reading back and the salary-certificate list.
#include "duzazore/calc/CalcTextKeywords.h"

#include <gtest/gtest.h>

#include <string>

#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "duzazore/core/CLangState.h"

namespace {

using calctest::KeywordCase;
using calctest::W;

class CalcTextKeywordsTest : public calctest::CalcEval {
protected:
    CRubrique* AddAllowance(uint16_t number, const std::string& ident, const std::string& name)
    {
        CRubrique* item = AddItem(number, ident, rub::kIndemnite, name);
        item->SetModes(kAllOwners | rub::kModeValeurUsed);
        return item;
    }
    void Run(const KeywordCase* cases, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            calctest::CheckKeywordCase(Eval(cases[i].source), cases[i]);
    }
};

TEST_F(CalcTextKeywordsTest, ExtractionAndSearch)
{
    // Positions count from 0, words and lines from 1. The last argument of TROUVEUNPARMI is no
    // start position: in "Bonjour" o or u stand at 1, 4 and 5, and 2 gives 5, the third match,
    // where a search from 2 would give 4. MOT takes a run of separators between words as one, yet
    // a separator in front makes word 1 empty. Lines are split at the line feed alone, so a
    // carriage return stays in the text.
    const KeywordCase cases[] = {
        {"GAUCHE(\"Bonjour\"; 3)", 0, "", kCalcTypeText, "Bon"},
        {"GAUCHE(\"Bonjour\"; -1)", 0, "", kCalcTypeText, "Bonjour"},  // counts are unsigned
        {"DROITE(\"Bonjour\"; 4)", 0, "", kCalcTypeText, "jour"},
        {"DROITE(\"Bonjour\"; 40)", 0, "", kCalcTypeText, "Bonjour"},
        {"MILIEU(\"Bonjour\"; 1; 4)", 0, "", kCalcTypeText, "onjo"},
        {"MILIEU(\"Bonjour\"; 7)", 0, "", kCalcTypeText, ""},
        {"MILIEU(\"Bonjour\"; 2)", 0, "", kCalcTypeText, "njour"},
        {"TROUVE(\"Bonjour\"; \"on\")", 0, "1.00", kCalcTypeCount},
        {"TROUVE(\"Bonjour\"; \"x\")", 0, "-1.00", kCalcTypeCount},
        {"TROUVEUNPARMI(\"Un,Deux\"; \" ,\")", 0, "2.00", kCalcTypeCount},
        {"TROUVEUNPARMI(\"Bonjour\"; \"ou\"; 2)", 0, "5.00", kCalcTypeCount},
        {"TROUVEUNPARMI(\"Bonjour\"; \"xy\")", 0, "-1.00", kCalcTypeCount},
        {"MOT(\"UNE PHRASE ICI\"; 2; \" \")", 0, "", kCalcTypeText, "PHRASE"},
        {"MOT(\"UNE  PHRASE ICI\"; 2; \" \")", 0, "", kCalcTypeText, "PHRASE"},
        {"MOT(\" A\"; 1; \" \")", 0, "", kCalcTypeText, ""},
        {"MOT(\"UNE PHRASE\"; 9; \" \")", 0, "", kCalcTypeText, ""},
        {"MOT(\"UNE PHRASE\"; 2 \" \")", kCalcMsgNoSeparator, "", -1},
        {"LIGNE(\"a\\nb\"; 2)", 0, "", kCalcTypeText, "b"},
        {"LIGNE(\"a\\nb\"; 3)", 0, "", kCalcTypeText, ""},
        {"LIGNE(\"a\\r\\nb\"; -4)", 0, "", kCalcTypeText, "a\r"},
        {"LIGNE(\"a\\nb\"; 0)", 0, "", kCalcTypeText, ""},
        {"LONGUEUR(\"Bonjour\")", 0, "7.00", kCalcTypeCount},
        {"DROITE(5; 2)", kCalcMsgNotText, "", -1},
        {"GAUCHE(\"a\" 2)", kCalcMsgNoSeparator, "", -1},
    };
    Run(cases, std::size(cases));
    // MOT names itself in the message of its missing separator.
    Eval("MOT(\"a\"; 1)");
    EXPECT_EQ(CalcState().failingKeyword, kCalcKeywordStringBase + kKwMot);
    // Extraction computes nothing in check mode.
    EXPECT_EQ(Eval("GAUCHE(\"Bonjour\"; 3)", kCalcCheck).text, "");
}

TEST_F(CalcTextKeywordsTest, CleaningReplacingAndNumbers)
{
    // The second argument of OTE chooses the side: 0 the front, 1 the end, 2 both, which is also
    // the default. Its third is a set of characters, so " t" strips "  test  " down to "es".
    // REMPLACE does not search text it has just inserted, or "a" to "aa" would never end, but each
    // pair works on the result of the one before: "abc" becomes "bbc" and then "ccc".
    const KeywordCase cases[] = {
        {"OTE(\"  test  \")", 0, "", kCalcTypeText, "test"},
        {"OTE(\"  test  \"; 0)", 0, "", kCalcTypeText, "test  "},
        {"OTE(\"  test  \"; 1)", 0, "", kCalcTypeText, "  test"},
        {"OTE(\"  test  \"; 2; \" t\")", 0, "", kCalcTypeText, "es"},
        {"OTE(\"    \")", 0, "", kCalcTypeText, ""},
        {"OTE(\"x\"; 3)", 1, "", -1},
        {"REMPLACE(\"abcdef\"; \"cd\"; \"XYZ\")", 0, "", kCalcTypeText, "abXYZef"},
        {"REMPLACE(\"aaa\"; \"a\"; \"aa\")", 0, "", kCalcTypeText, "aaaaaa"},
        {"REMPLACE(\"abc\"; \"a\"; \"b\"; \"b\"; \"c\")", 0, "", kCalcTypeText, "ccc"},
        {"REMPLACE(\"abc\"; \"\"; \"x\")", 0, "", kCalcTypeText, "abc"},
        {"REMPLACE(\"abc\"; \"a\" \"x\")", kCalcMsgNoSeparator, "", -1},
        {"NOMBRE(\" 12'433.44\")", 0, "12'433.44", kCalcTypeNumber},
        {"NOMBRE(\"abc\")", 0, "empty", kCalcTypeNumber},
        {"NOMBRE(5)", 0, "5.00", kCalcTypeNumber},
        {"NOMBRE(1/0)", 0, "1.00", kCalcTypeNumber},  // the failure is not reported
    };
    Run(cases, std::size(cases));
}

TEST_F(CalcTextKeywordsTest, TextsOver1MiBFail)
{
    // The third argument is a width filled with zeros, so this short source asks for a text of a
    // billion characters.
    EXPECT_EQ(Eval("CHAINE(1; 0; 1000000000)").code, 1);
    // A text doubled in a loop ends the loop with the failure.
    const std::string loops[] = {
        "OP(VARTEMP(1; \"ab\"); TANTQUE(1; VARTEMP(1; REMPLACE(VARTEMP(1); \"a\"; \"aa\"))); 0)",
        "OP(VARTEMP(1; \"ab\"); TANTQUE(1; VARTEMP(1; VARTEMP(1) + VARTEMP(1))); 0)",
        "OP1(0; VARTEMP(1; \"ab\"); TANTQUE(1; VARTEMP(1; CONCATENE(0; 0; \"$\"; VARTEMP(1); VARTEMP(1)))))",
    };
    // The condition is the constant 1, so it never ends these loops. In the first one the letters
    // a double each round from a single one: after 20 rounds there are 1048576 of them plus the b,
    // one character over the limit.
    for (const std::string& loop : loops)
        EXPECT_EQ(Eval(loop).code, 1) << loop;
    // Other errors inside a loop are still ignored.
    EXPECT_EQ(Eval("OP(TANTQUE(1; 1/0); 2)").code, 0);
}

TEST_F(CalcTextKeywordsTest, Chaine)
{
    // The sign counts towards the width: -7 in width 3 is "-07". With 0 decimals the value is
    // rounded and has no thousands mark, so 1234.567 gives 1235. Months and weekdays both count
    // from 1 here, weekday 3 being mercredi.
    const KeywordCase cases[] = {
        {"CHAINE(1234.5; 2)", 0, "", kCalcTypeText, "1'234.50"},
        {"CHAINE(1234.567; 0)", 0, "", kCalcTypeText, "1235"},
        {"CHAINE(7; 0; 3)", 0, "", kCalcTypeText, "007"},
        {"CHAINE(-7; 0; 3)", 0, "", kCalcTypeText, "-07"},
        {"CHAINE(LONGUEUR(\"abc\"))", 0, "", kCalcTypeText, "3"},  // a count
        {"CHAINE(LONGUEUR(\"abc\"); 0; 2)", 0, "", kCalcTypeText, "03"},
        {"CHAINE(-LONGUEUR(\"abc\"); 0; 2)", 0, "", kCalcTypeText, "-03"},
        {"CHAINE(\"texte\")", 0, "", kCalcTypeText, "texte"},
        {"CHAINE(VIDE())", 0, "", kCalcTypeText, ""},
        {"CHAINE(DATE(5; 3; 2024))", 0, "", kCalcTypeText,
         FormatDayNumber(nullptr, calctest::Day(2024, 3, 5))},
        {"CHAINEMOIS(2; 0)", 0, "", kCalcTypeText, W("février")},
        {"CHAINEMOIS(2; 1)", 0, "", kCalcTypeText, "Februar"},
        {"CHAINEMOIS(13)", 0, "", kCalcTypeText, ""},
        {"CHAINEJDLS(3; 0)", 0, "", kCalcTypeText, "mercredi"},
    };
    Run(cases, std::size(cases));
    // Without a language: the document's for months, French for weekdays.
    doc.language = 1;
    EXPECT_EQ(Eval("CHAINEMOIS(3)").text, W("März"));
    EXPECT_EQ(Eval("CHAINEJDLS(3)").text, "mercredi");
}

TEST_F(CalcTextKeywordsTest, ConcateneListsTheItemsOfACertificatePoint)
{
    EXPECT_EQ(LangString(299), " ");
    // Certificate points belong to allowances, whose amounts count in periods
    // with a salary.
    CRubrique* a = AddAllowance(1, "ITEMAAAA", "A");
    CRubrique* b = AddAllowance(2, "ITEMBBBB", "B");
    CRubrique* c = AddAllowance(3, "ITEMCCCC", "C");
    for (int period : {0, 1, 5})
        employee->MarkSalary(period);
    a->SetCertificatPoint(11);  // "13.1.1"
    b->SetCertificatPoint(11);
    // This item belongs to another point: its 50 must not turn up in the lists for 13.1.1.
    c->SetCertificatPoint(12);
    employee->SetValue(Fract64(1000), Value(a), 0, 0);
    employee->SetValue(Fract64(200), Value(a), 5, 0);
    employee->SetValue(Fract64(300), Value(b), 1, 0);
    employee->SetValue(Fract64(50), Value(c), 1, 0);

    const std::string pattern = "CONCATENE(0; 0; \"<13.1.1>: $\")";
    // The pattern is written once per item of the point, with <13.1.1> replaced by the name and $
    // by the sum over the periods: 1000 + 200 for A. Nothing is put between the repeats, so B
    // follows the amount directly.
    EXPECT_EQ(Eval(pattern).text, "A: 1'200.00B: 300.00");
    // Blanks and a final dot inside the angle brackets are accepted. A further text is listed like
    // an item but keeps its $, as it has no amount; the blank and the empty one add nothing.
    EXPECT_EQ(Eval("CONCATENE(0; 0; \"- < 13.1.1. > ($); \"; \"Frais\"; \" \"; \"\")").text,
              "- A (1'200.00); - B (300.00); - Frais ($); ");
    employee->SetValue(Fract64(0), Value(b), 1, 0);
    // B drops out with an amount of zero. A is then the only item, and its amount is left out
    // although it is still 1'200.00.
    EXPECT_EQ(Eval(pattern).text, "A: ");
    // Without a point in angle brackets the text goes in front of the pattern, which is kept as it
    // stands.
    EXPECT_EQ(Eval("CONCATENE(0; 0; \"sans clef\"; \"x\")").text, "xsans clef");
    EXPECT_EQ(Eval("CONCATENE(0 0; \"a\")").code, kCalcMsgNoSeparator);
}

}  // namespace
