// Reads arbitrary bytes as the records of an older document (the older
// archive): a multilingual text, a value format and a font. Uses them as a
// document read from such a file is used (every slot of the text, amounts
// and dates written and read back with the format), then writes all three in
// today's chunk stream and reads that back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangStr.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/core/LogFont.h"
#include "fuzz/FuzzArchive.h"
#include "fuzz/FuzzFormat.h"
#include "fuzz/FuzzInput.h"

namespace {

struct Records {
    CLangStr text;
    CValueFormat format{};
    LogFont font;
};

void Transfer(CChunkArchive& ar, Records& r)
{
    r.text.Serialize(ar);
    SerializeValueFormat(ar, r.format);
    SerializeLogFont(ar, r.font);
}

// The slots as today's stream keeps them: texts end at a zero byte there,
// the older archive's strings may hold one.
std::vector<std::string> Stored(const CLangStr& text)
{
    std::vector<std::string> slots = text.Slots();
    for (std::string& slot : slots)
        slot = slot.c_str();
    return slots;
}

// What the formatter uses of a format (the option bytes of the older record
// read unsigned, today's stream reads them signed).
bool SameLayout(const CValueFormat& a, const CValueFormat& b)
{
    return a.minDecimals == b.minDecimals && a.maxDecimals == b.maxDecimals &&
           a.decimalSeparator == b.decimalSeparator && a.thousandsSeparator == b.thousandsSeparator &&
           a.zeroInteger == b.zeroInteger && a.zeroFraction == b.zeroFraction &&
           a.positivePrefix == b.positivePrefix && a.positiveSuffix == b.positiveSuffix &&
           a.negativePrefix == b.negativePrefix && a.negativeSuffix == b.negativeSuffix &&
           a.dayDigits == b.dayDigits && a.monthDigits == b.monthDigits && a.yearDigits == b.yearDigits &&
           a.dateSeparator == b.dateSeparator && a.hourDigits == b.hourDigits &&
           a.minuteDigits == b.minuteDigits && a.secondDigits == b.secondDigits &&
           a.timeSeparator == b.timeSeparator;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzinput::UseProgramVersion();
    static const std::string output = fuzzinput::TempPath("oldarchive-out");
    if (size == 0)
        return 0;
    // The first byte says which forms the records have (as the older
    // document's version decides).
    const uint8_t selector = data[0];
    COldArchive ar(std::vector<uint8_t>(data + 1, data + size));
    Records r;
    InitValueFormat(r.format);
    r.text.SerializeOld(ar, (selector & 1) != 0);
    ReadOldValueFormat(ar, r.format);
    ReadOldLogFont(ar, r.font, selector & 2);

    size_t total = fuzzinput::UseValueFormat(r.format, r.text.GetText(0, 0, false));
    for (int row = 0; row < r.text.GetRowCount(); ++row) {
        for (int l = 0; l < CLangStr::kSlots; ++l)
            total += r.text.GetText(row, l, true).size();
    }
    total += r.text.GetDumpText().size() + size_t(r.font.height);

    {
        CChunkArchive out;
        if (out.Open(output, false, false) != 0)
            std::abort();
        Transfer(out, r);
        out.Close();
        if (out.GetError() != 0)
            std::abort();
    }
    Records back;
    CChunkArchive in;
    if (in.Open(output, true) != 0)
        std::abort();
    Transfer(in, back);
    if (in.GetError() != 0 || back.text.Slots() != Stored(r.text) || !SameLayout(back.format, r.format) ||
        !(back.font == r.font))
        std::abort();
    return total == size_t(-1);
}
