// The suite library's name functions over arbitrary file names, as callers
// hand them over: the first byte picks the language and the document type,
// the rest is the path, passed in a buffer of the interface's size with its
// end anywhere (or nowhere). The results must stay inside the caller's
// buffer and end in it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "quillfen/QuillfenExports.h"
#include "quillfen/SuiteNames.h"

namespace {

constexpr size_t kGuard = 16;

void CheckOut(const char* out)
{
    const size_t size = quillfen::kPathBuffer;
    if (strnlen(out, size) == size)
        std::abort();
    for (size_t i = size; i < size + kGuard; ++i)
        if (out[i] != '#')
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QuillfenSetProg((data[0] & 0x80) ? 'D' : 'F', int32_t(data[0] & 0x07) - 1);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const int year = quillfen::SuiteYearOfName(text);
    if (year < 0 || year > 9999)
        std::abort();
    char path[quillfen::kPathBuffer];
    std::memset(path, 'x', sizeof path);
    std::memcpy(path, text.data(), std::min(text.size(), sizeof path));
    char out[quillfen::kPathBuffer + kGuard];
    std::memset(out, '#', sizeof out);
    QuillfenGetDocumentName(path, out);
    CheckOut(out);
    std::memset(out, '#', sizeof out);
    QuillfenGetSaveModifiedText(path, out);
    CheckOut(out);
    return 0;
}
