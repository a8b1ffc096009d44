// Keywords of conversions, dates and times, periods and holidays, texts,
// account numbers and list definitions that the dispatcher evaluates itself.
#include "duzazore/calc/CalcBuiltinKeywords.h"

#include <gtest/gtest.h>

#include <string>

#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "duzazore/core/DayNumber.h"
#include "kestrom/KestromClock.h"

namespace {

using calctest::Result;
using calctest::W;

using calctest::Day;
using calctest::DayText;
using calctest::Shown;

// Runs formulas written as source text and checks the result code, type, number and text they
// give. Most cases are rows of a table that a test loops over with Eval and Check; where the
// period or the mode matters, the formula goes through Compile and EvalTokens instead. The clock
// is shared static state, so the fixture fixes it for each test and withdraws it afterwards. Tests
// that need period flags or a special item set them on the fixture's document and item table
// before evaluating.
class CalcBuiltinKeywordsTest : public calctest::CalcEval {
protected:
    void SetUp() override
    {
        CalcEval::SetUp();
        // The formulas for today and now need a fixed answer: 5 March 2024, and 11 x 3600 + 45 x
        // 60 = 42,300 seconds since midnight.
        KestromClock::Set([] { return LocalTime{2024, 3, 5, 11, 45, 0}; });
    }
    void TearDown() override
    {
        // Without this the lambda from SetUp would stay installed for the tests that run next in
        // the same process.
        KestromClock::Set({});
        CalcEval::TearDown();
    }
};

using Case = calctest::KeywordCase;

void Check(const Result& r, const Case& c)
{
    calctest::CheckKeywordCase(r, c);
}

TEST_F(CalcBuiltinKeywordsTest, NumbersDatesAndTimes)
{
    // 30 December 2024 is a Monday, so JDLS gives 1 for it and 7 for the Sunday six days later.
    const std::string monday = DayText(2024, 12, 30);
    // MINUTE and SECONDE drop the whole larger units: 5430 seconds are 90.5 minutes, which leaves
    // 30.50 after the hour, and 125 seconds leave 5. JOURS360 counts two 30-day months between 15
    // January and 15 March, whichever date comes first. A failing row has an empty number and type
    // -1.
    const Case cases[] = {
        {"INT(5.75)", 0, "5.00", kCalcTypeNumber},
        {"INT(-5.75)", 0, "-5.00", kCalcTypeNumber},
        {"FRAC(5.75)", 0, "0.75", kCalcTypeNumber},
        {"INT(VIDE())", 0, "empty", kCalcTypeNumber},
        {"HEURE(5400)", 0, "1.50", kCalcTypeCount},
        {"MINUTE(5430)", 0, "30.50", kCalcTypeCount},
        {"SECONDE(125)", 0, "5.00", kCalcTypeCount},
        {"JDLS(" + monday + ")", 0, "1.00", kCalcTypeCount},
        {"JDLS(" + monday + " + 6)", 0, "7.00", kCalcTypeCount},
        {"JDLS(VIDE())", 0, "empty", kCalcTypeCount},
        {"JDLS(99999999999999)", 0, "1.00", kCalcTypeCount},  // 64-bit arithmetic
        {"MOIS(" + monday + ")", 0, "12.00", kCalcTypeCount},
        {"JOUR(" + monday + ")", 0, "30.00", kCalcTypeCount},
        {"MOIS(VIDE())", 0, "empty", kCalcTypeCount},
        {"ANNEE(AUJOURDHUI())", 0, "2'024.00", kCalcTypeCount},
        {"ANNEE(5)", 1, "", -1},  // no date
        {"ANNEE(1/0)", 1, "", -1},
        {"JOURS360(" + DayText(2024, 1, 15) + "; " + DayText(2024, 3, 15) + ")", 0, "60.00", kCalcTypeCount},
        {"JOURS360(" + DayText(2024, 3, 15) + "; " + DayText(2024, 1, 15) + ")", 0, "60.00", kCalcTypeCount},
        {"JOURS360(1 2)", kCalcMsgNoSeparator, "", -1},
        {"AUJOURDHUI()", 0, Shown(Day(2024, 3, 5)), kCalcTypeDate},
        {"MAINTENANT()", 0, "42'300.00", kCalcTypeTime},
        {"AUJOURDHUI(1)", kCalcMsgNoClose, "", -1},
        {"FINLIGNE()", 0, "", kCalcTypeText, "\n"},
        {"FINLIGNE(1)", 1, "", -1},  // not 41007
        {"FINLIGNE(;)", 1, "", -1},
    };
    for (const Case& c : cases)
        Check(Eval(c.source), c);
}

TEST_F(CalcBuiltinKeywordsTest, PeriodsAndHolidays)
{
    // Records count from 0 but the keywords count periods from 1, so this flag belongs to
    // FANIONPERIODE(1; 3). The next line sets a different flag on period 2, to show that selector
    // 3 does not read it.
    doc.periods.GetRecord(0).currentMonth = 1;
    doc.periods.GetRecord(1).extraFlag = 1;
    const std::string may = DayText(2024, 5, 1);
    // Period numbers out of range are brought to the nearest end: -5 reads as period 1 and 99 as
    // P13. DATEPERIODE does the same with dates: 1 May is after January and becomes 31 January,
    // while a date in 2023 is before April and becomes 1 April.
    const Case cases[] = {
        {"DEBUTPERIODE(2)", 0, Shown(Day(2024, 2, 1)), kCalcTypeDate},
        {"FINPERIODE(1)", 0, Shown(Day(2024, 1, 31)), kCalcTypeDate},
        {"DEBUTPERIODE(-5)", 0, Shown(Day(2024, 1, 1)), kCalcTypeDate},
        {"DATEPERIODE(" + may + "; 0)", 0, Shown(Day(2024, 1, 31)), kCalcTypeDate},
        {"DATEPERIODE(" + DayText(2023, 5, 1) + ")", 0, Shown(Day(2024, 4, 1)),
         kCalcTypeDate},  // the evaluated period, 3
        {"NOMPERIODE(99)", 0, "", kCalcTypeText, "P13"},
        {"NOMPERIODE(-1)", 0, "", kCalcTypeText, "P1"},
        {"FANIONPERIODE(1; 3)", 0, "1.00", kCalcTypeCount},  // the current-month flag
        {"FANIONPERIODE(2; 3)", 0, "0.00", kCalcTypeCount},  // not the extra flag
        {"FANIONPERIODE(13; 1)", 0, "1.00", kCalcTypeCount},
        {"FANIONPERIODE(1; 1)", 0, "0.00", kCalcTypeCount},
        {"FANIONPERIODE(1; 4)", 1, "", -1},
        {"MONTANTPERIODE(3000)", 0, "0.00", kCalcTypeNumber},  // no days given
        {"JFERIE(0; 1; DEBUTPERIODE(5); FINPERIODE(5))", 0, Shown(Day(2024, 5, 1)), kCalcTypeDate},
        {"JFERIE(0; 2)", 0, "-1.00", kCalcTypeCount},  // none in April
        {"JFERIE(0; 1; 0; 0)", 1, "", -1},             // bounds must be dates
        {"JFERIE(0; 9)", 0, "empty", kCalcTypeCount},
    };
    for (const Case& c : cases)
        Check(Eval(c.source), c);

    // 0 and 0 are the bounds of the evaluated period (0), not of the selected one (4).
    const Result r = EvalTokens(Compile("JFERIE(0)"), kCalcEvaluate, 0);
    // Without a second argument JFERIE answers with a text: the formatted date, two spaces and the
    // holiday's name.
    EXPECT_EQ(r.type, kCalcTypeText);
    EXPECT_EQ(r.text, FormatDayNumber(nullptr, Day(2024, 1, 1)) + "  Nouvel an");
    EXPECT_EQ(Show(EvalTokens(Compile("JFERIE(0; 2)"), kCalcEvaluate, 0).number), "1.00");
    EXPECT_EQ(Show(EvalTokens(Compile("JFERIE(1; 1)"), kCalcEvaluate, 0).number), "-1.00");

    // Period functions compute nothing in check mode.
    EXPECT_EQ(Show(EvalTokens(Compile("DEBUTPERIODE(2)"), kCalcCheck).number), "empty");
}

TEST_F(CalcBuiltinKeywordsTest, MontantPeriodeProratesByTheDaysOfThePeriod)
{
    // The days of the period are the quantity of the item of the period's end.
    CRubrique* end = AddDatum(1, "FINPERAA", "Fin", rub::kModeDate | rub::kModeQuantUsed);
    end->SetSpecialId(12);
    // Comes after SetSpecialId, so that the index is built with the item's special id in place.
    table.BuildSpecialIndex();
    // Period 3 is the one Eval evaluates. Its 15 days out of 30 make 3000 x 15 / 30 = 1,500.
    employee->SetValue(Fract64(15), rub::MakeFieldId(1, rub::kQuantite), 3, 0);
    EXPECT_EQ(Show(Eval("MONTANTPERIODE(3000)").number), "1'500.00");
    // An empty amount gives 0 here, whereas INT(VIDE()) stays empty.
    EXPECT_EQ(Show(Eval("MONTANTPERIODE(VIDE())").number), "0.00");
}

TEST_F(CalcBuiltinKeywordsTest, Texts)
{
    // A second argument of 1 also strips the accents. CODECAR leaves out 0, 300 and -1, which are
    // no character codes. LISTEDEF puts the byte A6 before each value and label and refuses a
    // repeated value. Its expected strings are split because a hex escape takes in every hex digit
    // after it, and 1, a, 2 and b are all hex digits. FORMATIBAN rewrites a number only if its
    // check digits hold, and otherwise returns it unchanged.
    const Case cases[] = {
        {"MAJUSCULE(\"élan\")", 0, "", kCalcTypeText, W("ÉLAN")},
        {"MAJUSCULE(\"élan\"; 1)", 0, "", kCalcTypeText, "ELAN"},
        {"MINUSCULE(\"ÉLAN\")", 0, "", kCalcTypeText, W("élan")},
        {"MINUSCULE(\"ÉLAN\"; 1)", 0, "", kCalcTypeText, "elan"},
        {"NOMPROPRE(\"hélène dupont-andré\")", 0, "", kCalcTypeText, W("Hélène Dupont-André")},
        {"NOMPROPRE(\"JEAN o'neil\")", 0, "", kCalcTypeText, "Jean O'Neil"},
        {"MAJUSCULE(\"a\\tb\\nc\")", 0, "", kCalcTypeText, "A\tB\nC"},
        {"CODECAR(65; 0; 300; -1; 66)", 0, "", kCalcTypeText, "AB"},
        {"MAJUSCULE(5)", kCalcMsgNotText, "", -1},
        {"LISTEDEF(1; \"a\"; 2; \"b\")", 0, "", kCalcTypeText,
         "\xA6"
         "1\xA6"
         "a\xA6"
         "2\xA6"
         "b"},
        {"LISTEDEF(1; \"a\"; 1; \"b\")", 1, "", -1},
        {"LISTEDEF(VIDE(); \"a\")", 0, "", kCalcTypeText,
         "\xA6\xA6"
         "a"},
        {"EST_CCP(\"12-3456-0\")", 0, "1.00", kCalcTypeCount},
        {"EST_CCP(\"12-3456-1\")", 0, "0.00", kCalcTypeCount},
        {"EST_IBAN(\"ch93 0076 2011 6238 5295 7\")", 0, "1.00", kCalcTypeCount},
        {"EST_IBAN(\"CH94 0076 2011 6238 5295 7\")", 0, "0.00", kCalcTypeCount},
        {"FORMATIBAN(\"ch93 0076 2011 6238 5295 7\")", 0, "", kCalcTypeText, "CH93 0076 2011 6238 5295 7"},
        {"FORMATIBAN(\"ch93 0076 2011 6238 5295 8\")", 0, "", kCalcTypeText, "ch93 0076 2011 6238 5295 8"},
    };
    for (const Case& c : cases)
        Check(Eval(c.source), c);
}

}  // namespace
