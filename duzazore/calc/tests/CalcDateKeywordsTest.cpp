// Keywords that build and shift dates and times.
#include "duzazore/calc/CalcDateKeywords.h"

#include <gtest/gtest.h>

#include <string>

#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "kestrom/KestromClock.h"

namespace {

using calctest::Day;
using calctest::DayText;
using calctest::KeywordCase;
using calctest::Shown;

// Runs tables of formulas that build or shift dates and times, and compares code, type and value
// for each row. The clock is fixed at 5 March 2024, 11:45:30, because arguments left out are taken
// from the current date or time. Dates are compared as day numbers and times as seconds since
// midnight.
class CalcDateKeywordsTest : public calctest::CalcEval {
protected:
    void SetUp() override
    {
        CalcEval::SetUp();
        KestromClock::Set([] { return LocalTime{2024, 3, 5, 11, 45, 30}; });
    }
    void TearDown() override
    {
        // The clock setting is global, so it is released here or later tests would keep the fixed
        // time.
        KestromClock::Set({});
        CalcEval::TearDown();
    }
    void Run(const KeywordCase* cases, size_t count)
    {
        // For a row with a nonzero code the comparison stops after the code, so its "" and -1 are
        // only fillers.
        for (size_t i = 0; i < count; ++i)
            calctest::CheckKeywordCase(Eval(cases[i].source), cases[i]);
    }
};

TEST_F(CalcDateKeywordsTest, DateAndTime)
{
    // Short years count from 1900: 96 gives 1996 and 150 gives 2050. The large month is 2^32 + 3,
    // which would pass as March if cut to 32 bits. TEMPS(11; 45; 0) is 11 * 3600 + 45 * 60 =
    // 42300, and TEMPS() adds the clock's 30 seconds.
    const KeywordCase cases[] = {
        {"DATE(31; 3; 96)", 0, Shown(Day(1996, 3, 31)), kCalcTypeDate},
        {"DATE(1)", 0, Shown(Day(2024, 3, 1)), kCalcTypeDate},
        {"DATE()", 0, Shown(Day(2024, 3, 5)), kCalcTypeDate},
        {"DATE(; ; 2020)", 0, Shown(Day(2020, 3, 5)), kCalcTypeDate},
        {"DATE(1; 1; 150)", 0, Shown(Day(2050, 1, 1)), kCalcTypeDate},
        {"DATE(29; 2; 2021)", kCalcMsgBadDate, "", -1},
        {"DATE(1; 13; 2020)", kCalcMsgBadDate, "", -1},
        {"DATE(1; 1; 2101)", kCalcMsgBadDate, "", -1},
        {"DATE(1; 4294967299; 2020)", kCalcMsgBadDate, "", -1},  // no month wraps to 3
        {"DATE(1; 2; 3; 4)", kCalcMsgNoClose, "", -1},
        {"TEMPS(11; 45; 0)", 0, "42'300.00", kCalcTypeTime},
        {"TEMPS(; 0; 0)", 0, "39'600.00", kCalcTypeTime},
        {"TEMPS()", 0, "42'330.00", kCalcTypeTime},
        {"TEMPS(24; 0; 0)", kCalcMsgBadTime, "", -1},
        {"TEMPS(1; 60)", kCalcMsgBadTime, "", -1},
    };
    Run(cases, std::size(cases));
    // The same source fails in the table above; check mode does not report the bad date.
    EXPECT_EQ(Eval("DATE(1; 13; 2020)", kCalcCheck).code, 0);
}

// Week numbers stay within their calendar year, unlike ISO weeks: Friday 1 January 2021 is in week
// 0, the Monday after it starts week 1, and 30 December 2024 is in week 53.
TEST_F(CalcDateKeywordsTest, WeeksAndMonths)
{
    // ADDMOIS shifts by one month by default and cuts the day to the target month's length, so 31
    // March 2023 less 13 months is 28 February 2022. Results before 1900 or after 2099 are
    // refused, yet FINMOIS still works in December 2099. An empty date stays empty.
    const KeywordCase cases[] = {
        {"INT(SEMAINE(" + DayText(2024, 1, 1) + "))", 0, "1.00", kCalcTypeNumber},
        {"INT(SEMAINE(" + DayText(2021, 1, 1) + "))", 0, "0.00", kCalcTypeNumber},
        {"INT(SEMAINE(" + DayText(2021, 1, 4) + "))", 0, "1.00", kCalcTypeNumber},
        {"INT(SEMAINE(" + DayText(2024, 12, 30) + "))", 0, "53.00", kCalcTypeNumber},
        {"SEMAINE(VIDE())", 0, "empty", kCalcTypeCount},
        {"SEMAINE(80000)", kCalcMsgBadDate, "", -1},
        {"SEMAINE(-1)", kCalcMsgBadDate, "", -1},
        {"ADDMOIS(" + DayText(2024, 1, 31) + ")", 0, Shown(Day(2024, 2, 29)), kCalcTypeDate},
        {"ADDMOIS(" + DayText(2023, 1, 31) + ")", 0, Shown(Day(2023, 2, 28)), kCalcTypeDate},
        {"ADDMOIS(" + DayText(2023, 11, 15) + "; 3)", 0, Shown(Day(2024, 2, 15)), kCalcTypeDate},
        {"ADDMOIS(" + DayText(2023, 3, 15) + "; -1)", 0, Shown(Day(2023, 2, 15)), kCalcTypeDate},
        {"ADDMOIS(" + DayText(2023, 1, 15) + "; -1)", 0, Shown(Day(2022, 12, 15)), kCalcTypeDate},
        {"ADDMOIS(" + DayText(2023, 3, 31) + "; -13)", 0, Shown(Day(2022, 2, 28)), kCalcTypeDate},
        {"ADDMOIS(" + DayText(1900, 1, 15) + "; -1)", kCalcMsgBadDate, "", -1},
        {"ADDMOIS(" + DayText(2099, 12, 15) + ")", kCalcMsgBadDate, "", -1},
        {"ADDMOIS(" + DayText(2024, 1, 15) + "; 99999999999999999)", kCalcMsgBadDate, "", -1},
        {"ADDMOIS(VIDE(); 2)", 0, "empty", kCalcTypeDate},
        {"DEBUTMOIS(" + DayText(1996, 3, 31) + ")", 0, Shown(Day(1996, 3, 1)), kCalcTypeDate},
        {"FINMOIS(" + DayText(1996, 3, 12) + ")", 0, Shown(Day(1996, 3, 31)), kCalcTypeDate},
        {"FINMOIS(" + DayText(2023, 12, 5) + ")", 0, Shown(Day(2023, 12, 31)), kCalcTypeDate},
        {"FINMOIS(" + DayText(2099, 12, 5) + ")", 0, Shown(Day(2099, 12, 31)), kCalcTypeDate},
        {"FINMOIS(VIDE())", 0, "empty", kCalcTypeDate},
        {"FINMOIS(\"x\")", kCalcMsgNotNumeric, "", -1},
        {"FINMOIS(1", kCalcMsgNoClose, "", -1},
    };
    Run(cases, std::size(cases));
}

}  // namespace
