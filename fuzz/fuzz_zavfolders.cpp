// Reads arbitrary bytes as a remembered folder list: its entries are never
// empty, hold no separator and end with no '/' or CR (the root aside), and a list stored from
// them reads back as the same entries.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "zavbridge/ZavFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string value(reinterpret_cast<const char*>(data), size);
    const auto entries = zav::SplitFolderList(value);
    std::string stored;
    for (const std::string& entry : entries) {
        if (entry.empty() || entry.find_first_of(";\n") != std::string::npos ||
            (entry.size() > 1 && (entry.back() == '/' || entry.back() == '\r')))
            abort();
        stored += entry + ";";
        zav::IsAbsolutePath(entry);
    }
    if (zav::SplitFolderList(stored) != entries)
        abort();
    zav::DocumentFolderName(value);
    return 0;
}
