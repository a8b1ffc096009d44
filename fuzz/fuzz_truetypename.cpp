// Reads arbitrary bytes as a TrueType font and looks for its family name.
#include <cstdint>
#include <string>

#include "install/TrueTypeName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)TrueTypeFamilyName(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
