// Reads arbitrary bytes as a welcome page and extracts its body.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ilvanter/ExtractBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    ilvanter::ExtractBody(text);
    // The body is made of the page's lines, each with one blank, and keeps
    // no line feed and no "</p>" (the last form removed: a "<p>" may still
    // be joined by that removal, as in "<p</p>>").
    if (text.size() > size + size / 2 + 1 || text.find("</p>") != std::string::npos ||
        text.find('\n') != std::string::npos)
        std::abort();
    return 0;
}
