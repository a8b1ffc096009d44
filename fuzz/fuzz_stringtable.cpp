// Reads arbitrary bytes as a string table and looks every text up.
#include <cstdint>
#include <string>

#include "platform/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::StringTable table;
    table.Parse(std::string(reinterpret_cast<const char*>(data), size));
    for (int n : {0, 1, 101, 40005, 65535})
        (void)table.Get(n);
    return 0;
}
