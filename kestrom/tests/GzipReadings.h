#pragma once
// A file read whole by zlib's own reader and by CGzipStream, for comparing
// the two (tests and fuzz target).
#include <string>
#include <vector>

#include <zlib.h>

#include "kestrom/CGzipStream.h"

namespace gzipreadings {

struct Outcome {
    std::string bytes;
    bool damaged = false;
};

inline Outcome ReadWithZlib(const std::string& path)
{
    Outcome outcome;
    gzFile gz = gzopen(path.c_str(), "rb");
    if (gz == nullptr)
        return outcome;
    std::vector<char> buffer(65536);
    int n;
    while ((n = gzread(gz, buffer.data(), unsigned(buffer.size()))) > 0)
        outcome.bytes.append(buffer.data(), size_t(n));
    outcome.damaged = n < 0;
    gzclose(gz);
    return outcome;
}

inline Outcome ReadWithReader(CGzipStream& reader, int step)
{
    Outcome outcome;
    std::vector<uint8_t> buffer(static_cast<size_t>(step));
    int n;
    while ((n = reader.Read(buffer.data(), step)) > 0)
        outcome.bytes.append(reinterpret_cast<const char*>(buffer.data()), size_t(n));
    outcome.damaged = n < 0;
    return outcome;
}

// Both see the same damage and give the same bytes; but of a file cut short,
// zlib's reader can drop the last bytes zlib had decoded, without a sign:
// ours may then give more, never other ones.
inline bool Agree(const Outcome& ours, const Outcome& zlib)
{
    if (ours.damaged != zlib.damaged)
        return false;
    return zlib.damaged || ours.bytes.compare(0, zlib.bytes.size(), zlib.bytes) == 0;
}

}  // namespace gzipreadings
