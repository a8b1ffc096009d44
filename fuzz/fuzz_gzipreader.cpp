// Reads arbitrary bytes with the document's gzip reader and with zlib's own
// file reader, and stops on any difference: damaged or not, and the bytes of
// an undamaged file. The reader is read in steps chosen by the input's last
// byte, and once more after a rewind.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <zlib.h>

#include "duzazore/core/CGzipReader.h"
#include "fuzz/FuzzInput.h"

namespace {

struct Outcome {
    std::string bytes;
    bool damaged = false;
};

Outcome ReadWithZlib(const std::string& path)
{
    Outcome outcome;
    gzFile gz = gzopen(path.c_str(), "rb");
    if (gz == nullptr)
        std::abort();
    std::vector<char> buffer(65536);
    int n;
    while ((n = gzread(gz, buffer.data(), unsigned(buffer.size()))) > 0)
        outcome.bytes.append(buffer.data(), size_t(n));
    outcome.damaged = n < 0;
    gzclose(gz);
    return outcome;
}

Outcome ReadWithReader(CGzipReader& reader, int step)
{
    Outcome outcome;
    std::vector<uint8_t> buffer(static_cast<size_t>(step));
    int n;
    while ((n = reader.Read(buffer.data(), step)) > 0)
        outcome.bytes.append(reinterpret_cast<const char*>(buffer.data()), size_t(n));
    outcome.damaged = n < 0;
    return outcome;
}

void Compare(const Outcome& ours, const Outcome& zlib)
{
    if (ours.damaged != zlib.damaged || (!zlib.damaged && ours.bytes != zlib.bytes))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string input = fuzzinput::TempPath("gzipreader-in");
    if (!fuzzinput::WriteInput(input, data, size))
        std::abort();
    const Outcome zlib = ReadWithZlib(input);
    auto reader = CGzipReader::Open(input);
    if (!reader)
        std::abort();
    const int step = size != 0 ? 1 + data[size - 1] * 61 : 4096;
    Compare(ReadWithReader(*reader, step), zlib);
    if (!reader->Rewind())
        std::abort();
    Compare(ReadWithReader(*reader, 65536), zlib);
    return 0;
}
