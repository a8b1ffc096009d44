/*
 * Sets up a display format for values and moves it to and from files. One function gives the
 * default settings, one transfers the record through a chunk in either direction, and one reads
 * the older layout, which has no chunk calls. Both ways of reading end in the same clean-up of the
 * separator, sign and zero characters, so a format filled from a file obeys the same character
 * rules whichever layout it came from.
 */
#include "duzazore/core/CValueFormat.h"

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/COldArchive.h"

namespace {

bool IsControl(char c)
{
    // Where char is signed, a byte such as 0xE9 would be negative and pass the test below 0x20; as
    // unsigned it is 233 and is kept.
    const auto b = static_cast<unsigned char>(c);
    // Zero is left out because it already means "no character".
    return (b != 0 && b < 0x20) || b == 0x7F;
}

// A record read from a file holds any bytes. Control bytes are structure in
// document text (and the formatter's own marks): they become "none". The
// formatter writes only a 7-bit decimal separator; without one the digits of
// both parts would run together.
void BoundCharacters(CValueFormat& f)
{
    for (char* c :
         {&f.thousandsSeparator, &f.zeroInteger, &f.zeroFraction, &f.positivePrefix, &f.positiveSuffix,
          &f.negativePrefix, &f.negativeSuffix, &f.dateSeparator, &f.timeSeparator}) {
        if (IsControl(*c))
            *c = 0;
    }
    const auto separator = static_cast<unsigned char>(f.decimalSeparator);
    // Zero is replaced here too, unlike in the loop above: 0 and 0xB7 both become '.', while ','
    // (0x2C) stays.
    if (separator < 0x20 || separator >= 0x7F)
        f.decimalSeparator = '.';
}

}  // namespace

void InitValueFormat(CValueFormat& f)
{
    // Clears what the lines below don't set, such as postingPart and blankWhenZero, so nothing of
    // an earlier format survives.
    f = CValueFormat{};
    f.minDecimals = 2;
    f.maxDecimals = 2;
    f.decimalSeparator = '.';
    f.thousandsSeparator = '\'';
    f.zeroInteger = '0';
    f.zeroFraction = '0';
    f.positivePrefix = '+';
    f.positiveSuffix = 0;
    f.negativePrefix = '-';
    f.negativeSuffix = 0;
    f.dateGroup = 1;
    f.dayDigits = 2;
    f.monthDigits = 2;
    f.yearDigits = 4;
    f.dateSeparator = '.';
    f.standardTime = 1;
    f.hourDigits = 2;
    f.minuteDigits = 2;
    f.secondDigits = 0;
    f.timeSeparator = ':';
    f.standardNumber = 1;
}

void SerializeValueFormat(CChunkArchive& ar, CValueFormat& f)
{
    // The order and width of these transfers are the file layout, shared by reading and writing:
    // moving one changes both.
    ar.BeginChunk("FRMT", 2);
    ar.XferIntAsByte(f.deductionNegative);
    ar.XferIntAsByte(f.standardNumber);
    ar.XferShort(f.minDecimals);
    ar.XferShort(f.maxDecimals);
    ar.XferChar(f.decimalSeparator);
    ar.XferChar(f.thousandsSeparator);
    ar.XferChar(f.zeroInteger);
    ar.XferChar(f.zeroFraction);
    ar.XferChar(f.positivePrefix);
    ar.XferChar(f.positiveSuffix);
    ar.XferChar(f.negativePrefix);
    ar.XferChar(f.negativeSuffix);
    ar.XferIntAsByte(f.dateGroup);
    ar.XferShort(f.dayDigits);
    ar.XferShort(f.monthDigits);
    ar.XferShort(f.yearDigits);
    ar.XferChar(f.dateSeparator);
    ar.XferIntAsByte(f.standardTime);
    ar.XferShort(f.hourDigits);
    ar.XferShort(f.minuteDigits);
    ar.XferShort(f.secondDigits);
    ar.XferChar(f.timeSeparator);
    ar.XferIntAsByte(f.showItemNumber);
    ar.XferIntAsByte(f.showItemName);
    ar.XferIntAsByte(f.determinantGross);
    ar.XferIntAsByte(f.showFullName);
    // The transfer works on an unsigned local, so the result must be copied back for a read to
    // reach the field.
    uint32_t posting = static_cast<uint32_t>(f.postingPart);
    ar.XferUIntAsWord(posting);
    f.postingPart = static_cast<int32_t>(posting);
    ar.XferIntAsByte(f.blankWhenZero);
    ar.EndChunk();
    // Only reading changes the characters; a format being stored is written as it stands.
    if (!ar.IsStoring())
        BoundCharacters(f);
}

void ReadOldValueFormat(COldArchive& ar, CValueFormat& f)
{
    // The word's value is dropped, but it must be read to bring the archive to the first field.
    ar.ReadWord();
    f.deductionNegative = ar.ReadByte();
    f.standardNumber = ar.ReadByte();
    f.minDecimals = ar.ReadShort();
    f.maxDecimals = ar.ReadShort();
    for (char* c : {&f.decimalSeparator, &f.thousandsSeparator, &f.zeroInteger, &f.zeroFraction,
                    &f.positivePrefix, &f.positiveSuffix, &f.negativePrefix, &f.negativeSuffix}) {
        *c = static_cast<char>(ar.ReadByte());
    }
    f.dateGroup = ar.ReadByte();
    f.dayDigits = ar.ReadShort();
    f.monthDigits = ar.ReadShort();
    f.yearDigits = ar.ReadShort();
    f.dateSeparator = static_cast<char>(ar.ReadByte());
    f.standardTime = ar.ReadByte();
    f.hourDigits = ar.ReadShort();
    f.minuteDigits = ar.ReadShort();
    f.secondDigits = ar.ReadShort();
    f.timeSeparator = static_cast<char>(ar.ReadByte());
    f.showItemNumber = ar.ReadByte();
    f.showItemName = ar.ReadByte();
    f.determinantGross = ar.ReadByte();
    f.showFullName = ar.ReadByte();
    // One byte here, a word in the chunk. blankWhenZero isn't read in this layout and keeps the
    // value the caller gave it.
    f.postingPart = ar.ReadByte();
    BoundCharacters(f);
}
