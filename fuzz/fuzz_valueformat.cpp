// Reads arbitrary bytes as a chunk stream holding a value format ("FRMT")
// with typed texts, writes amounts and dates with that format and reads
// them back, parses the typed texts with it, then writes the format into a
// new stream and reads that back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CValueFormat.h"
#include "fuzz/FuzzArchive.h"
#include "fuzz/FuzzFormat.h"
#include "fuzz/FuzzInput.h"

namespace {

void Transfer(CChunkArchive& ar, CValueFormat& format, std::vector<std::string>& typed)
{
    ar.BeginChunk("FMTS", 1);
    SerializeValueFormat(ar, format);
    ar.XferStringArray(typed);
    ar.EndChunk();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzinput::UseProgramVersion();
    static const std::string input = fuzzinput::TempPath("valueformat-in");
    static const std::string output = fuzzinput::TempPath("valueformat-out");
    if (!fuzzinput::WriteInput(input, data, size))
        return 0;

    CValueFormat format;
    InitValueFormat(format);
    std::vector<std::string> typed;
    {
        CChunkArchive ar;
        if (ar.Open(input, true) != 0)
            return 0;
        Transfer(ar, format, typed);
        ar.Close();
    }
    if (typed.size() > 64)
        typed.resize(64);
    size_t total = fuzzinput::UseValueFormat(format, typed.empty() ? std::string() : typed[0]);
    for (const std::string& text : typed) {
        Fract64 value;
        total += size_t(ParseFract64(&format, text.c_str(), value));
        total += FormatFract64(&format, value).size();
    }

    {
        CChunkArchive ar;
        if (ar.Open(output, false) != 0)
            std::abort();
        Transfer(ar, format, typed);
        ar.Close();
        if (ar.GetError() != 0)
            std::abort();
    }
    CValueFormat back;
    InitValueFormat(back);
    std::vector<std::string> typedBack;
    CChunkArchive ar;
    if (ar.Open(output, true) != 0)
        std::abort();
    Transfer(ar, back, typedBack);
    if (ar.GetError() != 0 || !(back == format) || typedBack != typed)
        std::abort();
    return total == size_t(-1);
}
