#include "duzazore/core/CValueFormat.h"

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/COldArchive.h"

void InitValueFormat(CValueFormat& f) {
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

namespace {

// The packed record's fields cannot bind to references; transfer through
// aligned copies.
void Int32AsByte(CChunkArchive& ar, int32_t& field) {
  int32_t v = field;
  ar.XferIntAsByte(v);
  field = v;
}

void Short(CChunkArchive& ar, int16_t& field) {
  int16_t v = field;
  ar.XferShort(v);
  field = v;
}

void Char(CChunkArchive& ar, char& field) {
  char v = field;
  ar.XferChar(v);
  field = v;
}

}  // namespace

void SerializeValueFormat(CChunkArchive& ar, CValueFormat& f) {
  ar.BeginChunk("FRMT", 2);
  Int32AsByte(ar, f.deductionNegative);
  Int32AsByte(ar, f.standardNumber);
  Short(ar, f.minDecimals);
  Short(ar, f.maxDecimals);
  Char(ar, f.decimalSeparator);
  Char(ar, f.thousandsSeparator);
  Char(ar, f.zeroInteger);
  Char(ar, f.zeroFraction);
  Char(ar, f.positivePrefix);
  Char(ar, f.positiveSuffix);
  Char(ar, f.negativePrefix);
  Char(ar, f.negativeSuffix);
  Int32AsByte(ar, f.dateGroup);
  Short(ar, f.dayDigits);
  Short(ar, f.monthDigits);
  Short(ar, f.yearDigits);
  Char(ar, f.dateSeparator);
  Int32AsByte(ar, f.standardTime);
  Short(ar, f.hourDigits);
  Short(ar, f.minuteDigits);
  Short(ar, f.secondDigits);
  Char(ar, f.timeSeparator);
  Int32AsByte(ar, f.showItemNumber);
  Int32AsByte(ar, f.showItemName);
  Int32AsByte(ar, f.determinantGross);
  Int32AsByte(ar, f.showFullName);
  uint32_t posting = static_cast<uint32_t>(f.postingPart);
  ar.XferUIntAsWord(posting);
  f.postingPart = static_cast<int32_t>(posting);
  Int32AsByte(ar, f.blankWhenZero);
  ar.EndChunk();
}

void ReadOldValueFormat(COldArchive& ar, CValueFormat& f) {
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
  f.postingPart = ar.ReadByte();
}
