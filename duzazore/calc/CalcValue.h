#pragma once
// What a calculation yields and how it reports failure.
//
// A calculation value is three things passed together: a type code, a
// number and a text. The empty value is not a type: it is the empty pattern
// of Fract64 (its NaN family), and while an expression is evaluated an empty
// numeric result carries the one-character text kCalcEmptyMarker.
//
// Every evaluation function returns a result code: 0 success; 1 failure
// without a message of its own (shown as 41028); 2 a number literal without
// digits; 41000 to 41999 the number of the message to show. Bit 31 on a code
// asks that the innermost function keyword name itself in the message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gralm32/Fract64.h"

// Value types.
enum CalcValueType : int {
    kCalcTypeNone = -1,  // not set yet
    kCalcTypeText = 0,
    kCalcTypeCount = 1,  // comparisons, differences of dates or times, counters
    kCalcTypeNumber = 2,
    kCalcTypeDate = 5,  // day number
    kCalcTypeTime = 6,
    kCalcTypeList = 7,  // list item or undefined: takes the other operand's kind
    kCalcTypeYesNo = 8,
    kCalcTypePercent = 11,
};

// The longest text a calculation may build (1 MiB): calculations come from
// files, and a longer text fails instead of exhausting memory.
inline constexpr size_t kCalcMaxTextLength = size_t(1) << 20;

// The text of an empty numeric result during evaluation.
inline constexpr char kCalcEmptyMarker = 0x0F;

// Result codes.
inline constexpr int kCalcOk = 0;
inline constexpr int kCalcFailed = 1;
inline constexpr int kCalcNoDigits = 2;
inline constexpr int kCalcNameKeyword = int(0x80000000u);  // bit 31

// True for a code that ends the evaluation at once: every code but success
// and the failure without a message of its own.
inline bool CalcStops(int code)
{
    return code != kCalcOk && code != kCalcFailed;
}
// The name of a result code for logs and test failures ("ok (0)",
// "message 41003", with "+ name keyword" for bit 31).
std::string CalcResultName(int code);

// Messages of the language (string numbers).
inline constexpr int kCalcMsgCircular = 41003;
// Evaluations nested deeper than this, and expressions nested deeper than
// this within one calculation, are refused as a circular use (41003): an
// item may reach itself where the circular-use check is off (the further
// arguments of OP1), a damaged or typed calculation may nest parentheses and
// calls without end, and the stack must not run out.
inline constexpr int kCalcMaxNesting = 200;
inline constexpr int kCalcMsgNoClose = 41007;
inline constexpr int kCalcMsgNoOpen = 41008;
inline constexpr int kCalcMsgBadDate = 41009;
inline constexpr int kCalcMsgDateLimits = 41010;
inline constexpr int kCalcMsgBadTime = 41011;
inline constexpr int kCalcMsgTooManyDecimals = 41012;
inline constexpr int kCalcMsgNoSeparator = 41013;
inline constexpr int kCalcMsgNotNumeric = 41014;
inline constexpr int kCalcMsgNotText = 41015;
inline constexpr int kCalcMsgMissingArg = 41016;
inline constexpr int kCalcMsgWrongDate = 41017;
inline constexpr int kCalcMsgIncorrect = 41028;
inline constexpr int kCalcMsgIndexNotNumeric = 41037;
inline constexpr int kCalcFirstMessage = 41000;
inline constexpr int kCalcLastMessage = 41999;

// The empty number.
inline Fract64 CalcEmptyNumber()
{
    return Fract64::NaN();
}
inline bool IsCalcEmpty(const Fract64& v)
{
    return v.Fast_IsNaN() != 0;
}
// True for a text that is the empty marker.
inline bool IsCalcEmptyMarker(const std::string& text)
{
    return text.size() == 1 && text[0] == kCalcEmptyMarker;
}
