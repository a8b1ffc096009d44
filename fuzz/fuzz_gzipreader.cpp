// Reads arbitrary bytes with the suite's gzip stream and with zlib's own
// file reader, and stops when they disagree: damaged or not, and the bytes of
// an undamaged file. The reader is read in steps chosen by the input's last
// byte, and once more after a rewind.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kestrom/CGzipStream.h"
#include "kestrom/tests/GzipReadings.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string input = fuzzinput::TempPath("gzipreader-in");
    if (!fuzzinput::WriteInput(input, data, size))
        std::abort();
    const gzipreadings::Outcome zlib = gzipreadings::ReadWithZlib(input);
    auto reader = CGzipStream::OpenToRead(input);
    if (!reader)
        std::abort();
    const int step = size != 0 ? 1 + data[size - 1] * 61 : 4096;
    if (!gzipreadings::Agree(gzipreadings::ReadWithReader(*reader, step), zlib))
        std::abort();
    if (!reader->Rewind() || !gzipreadings::Agree(gzipreadings::ReadWithReader(*reader, 65536), zlib))
        std::abort();
    return 0;
}
