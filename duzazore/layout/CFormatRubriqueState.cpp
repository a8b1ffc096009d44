/*
 * Translates a value format into the check boxes and combo positions of a dialog and back. The
 * constructor spreads the format over the boxes and the public combo fields, Click applies the
 * exclusions between boxes, and Enabled derives from them which controls can be used. Result
 * starts from the original format and overwrites what the controls cover. The boxes sit in one
 * array indexed by control number less kFirstBox, so their numbers must stay consecutive.
 */
#include "duzazore/layout/CFormatRubriqueState.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kFirstBox = 901;

// Position of c in the list, or 0 when it is absent. The test for 0 matters because strchr would
// otherwise find the terminator and return an item past the last one.
int ItemOf(const char* chars, char c)
{
    const char* at = c != 0 ? std::strchr(chars, c) : nullptr;
    return at ? int(at - chars) : 0;
}

}  // namespace

CFormatRubriqueState::CFormatRubriqueState(const CValueFormat& format)
    : m_format(format)
{
    // These two boxes are the inverse of their fields: ticked means the standard form is off.
    // Result inverts them again.
    m_boxes[kSpecialNumber - kFirstBox] = format.standardNumber == 0;
    m_boxes[kSpecialTime - kFirstBox] = format.standardTime == 0;
    m_boxes[kDeductionNegative - kFirstBox] = format.deductionNegative != 0;
    m_boxes[kBlankWhenZero - kFirstBox] = format.blankWhenZero != 0;
    m_boxes[kItemName - kFirstBox] = format.showItemName != 0;
    m_boxes[kFullName - kFirstBox] = format.showFullName != 0;
    m_boxes[kItemNumber - kFirstBox] = format.showItemNumber != 0;
    m_boxes[kGrossFlags - kFirstBox] = format.determinantGross != 0;
    if (format.postingPart >= 1 && format.postingPart <= kPostingBoxes)
        m_boxes[kFirstPosting + format.postingPart - 1 - kFirstBox] = true;
    // Reads the boxes, so it has to come after they are filled.
    m_fullNameEnabled = !Checked(kGrossFlags) && !AnyPosting();
    decimals = {format.minDecimals, format.maxDecimals};
    decimalSeparator = format.decimalSeparator == ',' ? 1 : 0;
    thousands = format.thousandsSeparator == ' ' ? 1 : format.thousandsSeparator == '\'' ? 2 : 0;
    // Outside the plain form the item is two bits: 2 for a '0' integer part, 1 for a '0' fraction.
    // Integer '0' with fraction '-' gives item 2.
    zeros = format.zeroFraction == 0
                ? kZeroPlain
                : (format.zeroInteger == '0' ? 2 : 0) + (format.zeroFraction == '0' ? 1 : 0);
    negatives = format.negativePrefix == '(' ? 1 : 0;
    // Also two bits: 2 for two hour digits, 1 for two second digits, so both together give item 3.
    hourFormat = (format.hourDigits == 2 ? 2 : 0) + (format.secondDigits == 2 ? 1 : 0);
    timeSeparator = ItemOf(kTimeSeparators, format.timeSeparator);
}

bool CFormatRubriqueState::Checked(int box) const
{
    return box >= kFirstBox && box < kFirstBox + int(m_boxes.size()) && m_boxes[size_t(box - kFirstBox)];
}

bool CFormatRubriqueState::AnyPosting() const
{
    for (int i = 0; i < kPostingBoxes; ++i) {
        if (Checked(kFirstPosting + i))
            return true;
    }
    return false;
}

// Clears the boxes directly, without the effects of Click and without a range check, so the
// numbers passed must be valid boxes.
void CFormatRubriqueState::Untick(std::initializer_list<int> boxes)
{
    for (int box : boxes)
        m_boxes[size_t(box - kFirstBox)] = false;
}

void CFormatRubriqueState::Click(int box, bool on)
{
    if (box < kFirstBox || box >= kFirstBox + int(m_boxes.size()))
        return;
    m_boxes[size_t(box - kFirstBox)] = on;
    // Unticking has no effect on other boxes and leaves m_fullNameEnabled as it was.
    if (!on)
        return;
    // The item name and item number may stay ticked together, while either one clears the gross
    // box and boxes 906 to 910.
    if (box == kItemName) {
        Untick({kGrossFlags, 906, 907, 908, 909, 910});
        m_fullNameEnabled = true;
    } else if (box == kGrossFlags) {
        Untick({kItemName, kItemNumber, 906, 907, 908, 909, 910});
        m_fullNameEnabled = false;
    } else if (box == kItemNumber) {
        Untick({kGrossFlags, 906, 907, 908, 909, 910});
    } else if (box >= kFirstPosting && box < kFirstPosting + kPostingBoxes) {
        // The list clears 906 to 910 whichever box was clicked, so the clicked one is ticked again
        // afterwards.
        Untick({kItemName, kGrossFlags, 906, 907, 908, 909, 910});
        m_boxes[size_t(box - kFirstBox)] = true;
        m_fullNameEnabled = false;
    }
}

bool CFormatRubriqueState::Enabled(int control) const
{
    // The number and time settings apply only while a value is shown, that is with no name,
    // number, gross or posting box ticked.
    const bool special =
        !Checked(kItemName) && !Checked(kItemNumber) && !Checked(kGrossFlags) && !AnyPosting();
    switch (control) {
    case kSpecialNumber:
    case kSpecialTime:
        return special;
    case kMinDecimals:
    case kMaxDecimals:
    case kDecimalSeparator:
    case kThousands:
    case kZeros:
    case kNegatives:
        return special && Checked(kSpecialNumber);
    case kHourFormat:
    case kTimeSeparator:
        return special && Checked(kSpecialTime);
    case kFullName:
        // Follows the last clicks through its own flag and is not derived from the boxes here.
        return m_fullNameEnabled;
    default:
        return true;
    }
}

CValueFormat CFormatRubriqueState::Result() const
{
    // Starting from the original keeps the fields that no control covers.
    CValueFormat format = m_format;
    format.standardNumber = Checked(kSpecialNumber) ? 0 : 1;
    format.standardTime = Checked(kSpecialTime) ? 0 : 1;
    format.deductionNegative = Checked(kDeductionNegative);
    format.blankWhenZero = Checked(kBlankWhenZero);
    format.showItemName = Checked(kItemName);
    format.showFullName = Checked(kFullName);
    format.showItemNumber = Checked(kItemNumber);
    // Any non-zero value ticks the box on entry, but a ticked box always writes 2.
    format.determinantGross = Checked(kGrossFlags) ? 2 : 0;
    format.postingPart = 0;
    // There is no early exit, so the highest ticked box would win if several were ticked.
    for (int i = 0; i < kPostingBoxes; ++i) {
        if (Checked(kFirstPosting + i))
            format.postingPart = i + 1;
    }
    // The maximum is raised to the minimum when lower: 3 and 1 are written as 3 and 3, provided 3
    // is within the allowed limit.
    const int low = std::clamp(decimals[0], 0, kMaxDecimalsAllowed);
    format.minDecimals = int16_t(low);
    format.maxDecimals = int16_t(std::max(low, std::clamp(decimals[1], 0, kMaxDecimalsAllowed)));
    format.decimalSeparator = decimalSeparator == 1 ? ',' : '.';
    format.thousandsSeparator = thousands == 1 ? ' ' : thousands == 2 ? '\'' : 0;
    if (zeros == kZeroPlain) {
        format.zeroFraction = 0;
        format.zeroInteger = '0';
    } else {
        // Undoes the two bits of the constructor: item 2 gives fraction '-' and integer '0'.
        format.zeroFraction = (zeros & 1) ? '0' : '-';
        format.zeroInteger = (zeros & 2) ? '0' : '-';
    }
    // Prefix and suffix are written as a pair, so an opening parenthesis never lacks its closing
    // one.
    format.negativePrefix = negatives == 1 ? '(' : '-';
    format.negativeSuffix = negatives == 1 ? ')' : 0;
    format.hourDigits = int16_t((hourFormat & 2) ? 2 : 1);
    format.secondDigits = int16_t((hourFormat & 1) ? 2 : 0);
    format.timeSeparator = kTimeSeparators[std::clamp(timeSeparator, 0, 4)];
    return format;
}

// Replaces each of the listed separator characters in the text, the blank included, by the chosen
// one; the text keeps its length.
std::string CFormatRubriqueState::WithTimeSeparator(std::string text) const
{
    const char separator = kTimeSeparators[std::clamp(timeSeparator, 0, 4)];
    for (char& c : text) {
        if (std::strchr(" ',-./:;", c))
            c = separator;
    }
    return text;
}
