/*
 * Helpers over an HttpSource: Exists opens a path only for its status, while ReadAll reads the
 * body of a request that Open has already made.
 */
#include "ilvanter/HttpSource.h"

namespace ilvanter {

namespace {

    constexpr size_t kBlock = 20000;

}  // namespace

HttpOpen Exists(HttpSource& source, const std::string& path)
{
    const HttpOpen result = source.Open(path);
    source.CloseFile();
    return result;
}

ReadAllResult ReadAll(HttpSource& source, std::string& text, size_t limit)
{
    text.clear();
    const int64_t length = source.GetLength();
    if (length > static_cast<int64_t>(limit))
        return ReadAllResult::TooLong;
    char buffer[kBlock];
    for (;;) {
        size_t want = kBlock;
        // An announced 45000 bytes are read as 20000, 20000 and 5000; then want is 0 and the loop
        // ends.
        if (length >= 0)
            want = std::min<size_t>(want, static_cast<size_t>(length) - text.size());
        if (want == 0)
            return ReadAllResult::Ok;
        const int64_t got = source.Read(buffer, want);
        if (got < 0)
            return ReadAllResult::Failed;
        if (got == 0)
            return length < 0 ? ReadAllResult::Ok : ReadAllResult::Failed;
        // Without an announced length this is the only check of the limit.
        if (text.size() + static_cast<size_t>(got) > limit)
            return ReadAllResult::TooLong;
        text.append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace ilvanter
