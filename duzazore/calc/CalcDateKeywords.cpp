/*
 * Evaluates the date and time keywords of a calculation. An evaluator builds a CalcKeywordFrame on
 * the cursor, reads its arguments through it up to the closing parenthesis, computes a result and
 * hands it to Finish, which fills the caller's type, number and text. Date arguments are split
 * into year, month and day by ReadDate, changed in that form and turned back into a day number by
 * DateResult, where the 1900 to 2099 limit is applied. A failure is recorded in the frame, so the
 * code tests HasError before it computes with what was read.
 */
#include "duzazore/calc/CalcDateKeywords.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "duzazore/calc/CalcKeywordFrame.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/DayNumber.h"

namespace {

using Arg = CalcKeywordFrame::Arg;

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2099;
constexpr int kDaysPerWeek = 7;
// The last day of February a month shift may fall back to.
constexpr int kShortestMonth = 28;
// Months a shift takes at most: far beyond the valid years, and no overflow.
constexpr int64_t kMaxMonthShift = int64_t(1) << 40;

// Derived through DateToDayNumber from 31 December of kLastYear, so the upper limit moves with
// that constant. The lower limit in ReadDate is day number 0.
int32_t LastValidDay()
{
    int32_t day = 0;
    DateToDayNumber(kLastYear, 12, 31, day);
    return day;
}

// The calendar date of a day number.
struct Date {
    int64_t year = 0;
    int64_t month = 0;
    int64_t day = 0;
};

// Reads the date argument: false (the result stays empty) for an empty date
// or an error; a day number outside the valid years fails with 41009.
bool ReadDate(CalcKeywordFrame& frame, CalcArgValue& x, Date& date)
{
    frame.Read(Arg::Number, x);
    if (frame.HasError() || x.IsEmptyNumber())
        return false;
    // The range is tested on the 64-bit value, before the cast to int32_t below could fold a huge
    // number into a valid day.
    const int64_t day = x.Integer();
    if (day < 0 || day > LastValidDay()) {
        frame.Fail(kCalcMsgBadDate);
        return false;
    }
    int y = 0;
    int m = 0;
    int d = 0;
    DayNumberToDate(int32_t(day), y, m, d);
    date = {y, m, d};
    return true;
}

// The day number of a date, or 41009 recorded when it has none.
CalcArgValue DateResult(CalcKeywordFrame& frame, const Date& date)
{
    // The limits are compared in 64 bits before the casts to int, because a shifted year can
    // exceed an int. 31 April passes them and is left to DateToDayNumber, whose nonzero return
    // marks a date that does not exist.
    int32_t day = 0;
    if (date.year < kFirstYear || date.year > kLastYear || date.month < 1 || date.month > 12 ||
        date.day < 1 || date.day > 31 ||
        DateToDayNumber(int(date.year), int(date.month), int(date.day), day) != 0) {
        frame.Fail(kCalcMsgBadDate);
        return CalcArgValue::Empty(kCalcTypeDate);
    }
    return CalcArgValue::Number(kCalcTypeDate, Fract64(day));
}

// The three places of DATE and TEMPS: a place left empty (";" or ")" next)
// keeps its part; a ";" after a place is consumed.
void ReadParts(CalcKeywordFrame& frame, const char*& p, std::array<int64_t, 3>& parts)
{
    // The cursor p must be the one the frame was built on, since the frame's reads move it between
    // passes. In DATE(;3) the first place sees ";" and keeps today's day, the second reads 3, and
    // with no further ";" the loop ends, leaving the current year.
    for (int64_t& part : parts) {
        // Looks ahead on a copy, so an empty place leaves its ";" for SeparatorFollows or its ")"
        // for RequireClose.
        const char* next = p;
        const int token = NextCalcToken(next, -1);
        if (token != kKwSeparator && token != kKwClose) {
            CalcArgValue v;
            frame.Read(Arg::Number, v);
            part = v.Integer();
        }
        if (!frame.SeparatorFollows())
            break;
    }
    frame.RequireClose();
}

// DEBUTMOIS and FINMOIS.
int EvalMonthBound(const char*& p, int code, bool last, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, code);
    CalcArgValue x;
    Date date;
    const bool given = ReadDate(frame, x, date);
    frame.RequireClose();
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeDate);
    if (given && !frame.HasError()) {
        int days = 0;
        // DaysInMonth counts months from 0, Date from 1.
        DaysInMonth(int(date.year), int(date.month - 1), days);
        date.day = last ? days : 1;
        result = DateResult(frame, date);
    }
    return frame.Finish(type, number, text, result);
}

}  // namespace

int EvalDate(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwDate);
    int32_t today = 0;
    GetTodayDayNumber(today);
    int y = 0;
    int m = 0;
    int d = 0;
    DayNumberToDate(today, y, m, d);
    std::array<int64_t, 3> parts = {d, m, y};
    ReadParts(frame, p, parts);
    // The parts stand in the order they are written, day first, while Date begins with the year.
    Date date{parts[2], parts[1], parts[0]};
    // The order of the two tests matters: 49 becomes 2049 and skips the second, 50 becomes 1950,
    // 199 becomes 2099. A year of 200 or more is taken as written, so 200 itself is refused by
    // DateResult.
    if (date.year < 50)
        date.year += 2000;
    if (date.year < 200)
        date.year += 1900;
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeDate);
    // The parts are checked only while evaluating; otherwise the result stays an empty value of
    // the date type.
    if (frame.Evaluating())
        result = DateResult(frame, date);
    return frame.Finish(type, number, text, result);
}

int EvalTemps(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwTemps);
    int32_t now = 0;
    GetTimeOfDaySeconds(now);
    // 45296 seconds, for instance, split into 12 hours, 34 minutes and 56 seconds.
    std::array<int64_t, 3> parts = {now / 3600, now / 60 % 60, now % 60};
    ReadParts(frame, p, parts);
    const auto [hours, minutes, seconds] = parts;
    const bool valid =
        hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59 && seconds >= 0 && seconds <= 59;
    if (frame.Evaluating() && !valid)
        frame.Fail(kCalcMsgBadTime);
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeTime);
    if (!frame.HasError() && valid)
        result = CalcArgValue::Number(kCalcTypeTime, Fract64(hours * 3600 + minutes * 60 + seconds));
    return frame.Finish(type, number, text, result);
}

int EvalSemaine(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwSemaine);
    CalcArgValue x;
    Date date;
    const bool given = ReadDate(frame, x, date);
    frame.RequireClose();
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeCount);
    if (given && !frame.HasError()) {
        int32_t january = 0;
        DateToDayNumber(int(date.year), 1, 1, january);
        // The shift counts days from the Monday that opens week 0, so the whole part of the
        // quotient is the week. With 1 January on a Thursday (3) the shift is 10: that day gives
        // 10/7, in week 1, and Monday the 5th gives 14/7 = 2. On a Friday (4) the shift stays 4:
        // that day gives 4/7, in week 0, and Monday the 4th gives 7/7 = 1.
        const int64_t weekday = DayOfWeek(january) - 1;  // 0 Monday
        const int64_t shift = weekday < 4 ? weekday + kDaysPerWeek : weekday;
        result = CalcArgValue::Number(kCalcTypeCount,
                                      Fract64(x.Integer() - january + shift) / Fract64(kDaysPerWeek));
    }
    return frame.Finish(type, number, text, result);
}

int EvalAddMois(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwAddMois);
    CalcArgValue x;
    Date date;
    const bool given = ReadDate(frame, x, date);
    CalcArgValue n = CalcArgValue::Number(kCalcTypeNumber, Fract64(1));
    if (frame.SeparatorFollows())
        frame.Read(Arg::Number, n);
    frame.RequireClose();
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeDate);
    if (given && !frame.HasError()) {
        // Whole years by floor division, so that going back from January
        // reaches December of the year before.
        const int64_t months = date.month - 1 + std::clamp(n.Integer(), -kMaxMonthShift, kMaxMonthShift);
        // From January, -1 month makes months -1: FloorDiv gives -1 year and FloorMod 11, which is
        // December. Truncating division would leave the year unchanged.
        date.year += FloorDiv(months, 12);
        date.month = FloorMod(months, 12) + 1;
        // DaysInMonth is asked only for a valid year, as a large shift gives years that do not fit
        // an int; the placeholder then serves until DateResult refuses the date. 31 January plus
        // one month becomes the 28th or 29th of February.
        int days = kShortestMonth;
        if (date.year >= kFirstYear && date.year <= kLastYear)
            DaysInMonth(int(date.year), int(date.month - 1), days);
        date.day = std::min<int64_t>(date.day, days);
        result = DateResult(frame, date);
    }
    return frame.Finish(type, number, text, result);
}

int EvalDebutMois(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalMonthBound(p, kKwDebutMois, false, type, number, text);
}

int EvalFinMois(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalMonthBound(p, kKwFinMois, true, type, number, text);
}
