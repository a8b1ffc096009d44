#pragma once
// How a number, a date or a time is written: the record that steers
// FormatFract64, ParseFract64, FormatDayNumber and ParseDateText. A plain
// record, copied whole by assignment; stored field by field as chunk "FRMT".
#include <cstdint>
#include <type_traits>

class CChunkArchive;
class COldArchive;

struct CValueFormat {
    int16_t minDecimals;      // trailing zero decimals are trimmed down to this count
    int16_t maxDecimals;      // the value is rounded to this count
    char decimalSeparator;    // '.' or ','
    char thousandsSeparator;  // 0 (none), ' ' or '\''
    char zeroInteger;         // replaces the units digit when the integer part is zero
    char zeroFraction;        // replaces every decimal when the fraction is zero; 0: drop it
    char positivePrefix;      // '+' is written only on request
    char positiveSuffix;
    char negativePrefix;  // '-' or '('
    char negativeSuffix;  // 0 or ')'
    int32_t dateGroup;    // stored and copied with the date fields
    int16_t dayDigits;
    int16_t monthDigits;
    int16_t yearDigits;
    char dateSeparator;
    int32_t standardTime;  // 0 when the item has its own hours form
    int16_t hourDigits;    // 1 or 2
    int16_t minuteDigits;
    int16_t secondDigits;  // 0 (no seconds) or 2
    char timeSeparator;
    int32_t standardNumber;  // 1: presentation objects use the document's default format
    int32_t deductionNegative;
    int32_t blankWhenZero;  // a zero value is written as an empty text
    int32_t showItemName;
    int32_t showFullName;
    int32_t showItemNumber;
    int32_t determinantGross;  // 2 when shown, else 0
    int32_t postingPart;       // 0 none, 1 credit, 2 debit, 3 text, 4 mode, 5 analytic account

    friend bool operator==(const CValueFormat&, const CValueFormat&) = default;
};

// The document's default format followed by its date limits: the context
// of ParseDateText, which completes partial dates from the last one entered.
struct CDateContext : CValueFormat {
    int32_t lowerLimit;  // day numbers; 0 = none
    int32_t upperLimit;
    int32_t lastDate;

    friend bool operator==(const CDateContext&, const CDateContext&) = default;
};

static_assert(std::is_trivially_copyable_v<CDateContext>);

// Defaults: 2 to 2 decimals, '.', '\'', '0', '0', '+', none, '-', none;
// dates 2, 2, 4 digits with '.'; hours 2:2 without seconds, ':'; the date,
// time and number group flags 1; every option 0.
void InitValueFormat(CValueFormat& format);
// Writes or reads chunk "FRMT" version 2.
void SerializeValueFormat(CChunkArchive& ar, CValueFormat& format);
// Reads the record of an older document; the blank-when-zero option keeps
// its value.
void ReadOldValueFormat(COldArchive& ar, CValueFormat& format);
