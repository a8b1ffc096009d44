// Reads arbitrary bytes (gzip or plain) as a chunk stream through every
// transfer, nested, missing and skipped chunks, the unbounded mode, the skip
// to a tag and the value format and font records, formats amounts and dates
// with the format read, then writes what was read into a new stream and
// reads that back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/core/LogFont.h"
#include "fuzz/FuzzArchive.h"
#include "fuzz/FuzzFormat.h"
#include "fuzz/FuzzInput.h"
#include "gralm32/Fract64.h"

namespace {

struct Record {
    int32_t major = 0, minor = 0, build = 0;
    std::string history;
    char c = 0;
    unsigned char uc = 0;
    int16_t s = 0, sb = 0, sub = 0, sv = 0;
    uint16_t w = 0, wv = 0;
    int32_t ib = 0, ibv = 0, is = 0, isv = 0, ls = 0, i = 0;
    uint32_t uw = 0, dw = 0;
    Fract64 f;
    std::string str, strValue;
    std::vector<std::string> array;
    uint8_t buffer[64] = {};
    int16_t bufferLength = 0;
    int32_t sub1 = 0, sub2 = 0;
    std::string subText;
    int32_t over[4] = {};
    CValueFormat format{};
    LogFont font;
    int32_t last = 0;
    std::string lastText;
};

// The same routine reads and writes, as every structure of the documents.
void Transfer(CChunkArchive& ar, Record& r)
{
    ar.BeginChunk("VERS", 14);
    ar.XferIntAsShortValue(r.major, 7);
    ar.XferIntAsShortValue(r.minor, 1);
    ar.XferIntAsShortValue(r.build, 69);
    ar.XferString(r.history);
    ar.EndChunk();

    ar.BeginChunk("REC", 2);
    const int version = ar.GetChunkVersion();
    ar.XferChar(r.c);
    ar.XferChar(r.uc);
    ar.XferShort(r.s);
    ar.XferShortAsByte(r.sb);
    ar.XferShortAsUByte(r.sub);
    ar.XferShortValue(r.sv, 5);
    ar.XferWord(r.w);
    ar.XferWordValue(r.wv, 6);
    ar.XferIntAsByte(r.ib);
    ar.XferIntAsByteValue(r.ibv, 7);
    ar.XferIntAsShort(r.is);
    ar.XferIntAsShortValue(r.isv, 8);
    ar.XferLongAsShort(r.ls);
    ar.XferUIntAsWord(r.uw);
    ar.XferInt(r.i);
    ar.XferDWord(r.dw);
    ar.XferFract64(r.f);
    ar.XferString(r.str);
    ar.XferStringValue(r.strValue, "default");
    ar.XferStringArray(r.array);
    if (!ar.IsStoring() && !ar.Check(r.array.size() < 20000))
        r.array.clear();
    ar.XferBuffer(r.buffer, r.bufferLength, sizeof(r.buffer));
    ar.BeginChunk("SUB1", 1);
    ar.XferInt(r.sub1);
    ar.BeginChunk("DEEP", 3);
    ar.XferString(r.subText);
    ar.EndChunk();
    ar.EndChunk();
    if (version >= 2) {
        ar.BeginChunk("SUB2", 1);
        ar.XferInt(r.sub2);
        ar.EndChunk();
    }
    ar.EndChunk();

    ar.BeginChunk("XDAT", 3);
    ar.XferInt(r.over[0]);
    if (!ar.IsStoring())
        ar.SetUnbounded();
    for (int k = 1; k < 4; ++k)
        ar.XferInt(r.over[k]);
    ar.EndChunk();

    ar.BeginChunk("SPRE", 2);
    SerializeLogFont(ar, r.font);
    SerializeValueFormat(ar, r.format);
    ar.EndChunk();

    if (!ar.IsStoring()) {
        ar.AtBlockMarker();
        ar.SkipToChunk("LAST");
    }
    ar.BeginChunk("LAST", 1);
    ar.XferInt(r.last);
    ar.XferString(r.lastText);
    ar.EndChunk();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzinput::UseProgramVersion();
    static const std::string input = fuzzinput::TempPath("chunkarchive-in");
    static const std::string output = fuzzinput::TempPath("chunkarchive-out");

    if (!fuzzinput::WriteInput(input, data, size))
        std::abort();

    Record r;
    {
        CChunkArchive ar;
        if (ar.Open(input, true) != 0)
            return 0;
        Transfer(ar, r);
        ar.GetError();
        ar.HasLostData();
        int16_t v[3];
        ar.GetFileVersion(v[0], v[1], v[2]);
        ar.ReleaseBuffer();
        ar.Close();
    }
    // Every display of the document uses the format read.
    fuzzinput::UseValueFormat(r.format, r.str);
    // What was read is written back whole and reads back without error.
    {
        CChunkArchive ar;
        if (ar.Open(output, false, false) != 0)
            std::abort();
        Transfer(ar, r);
        ar.Close();
        if (ar.GetError() != 0)
            std::abort();
    }
    {
        Record back;
        CChunkArchive ar;
        if (ar.Open(output, true) != 0)
            std::abort();
        Transfer(ar, back);
        if (ar.GetError() != 0 || back.str != r.str || back.i != r.i || back.array != r.array ||
            !(back.format == r.format) || !(back.font == r.font))
            std::abort();
    }
    return 0;
}
