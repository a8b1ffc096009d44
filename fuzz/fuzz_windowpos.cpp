// Reads arbitrary bytes as the profile's window placement; a value read
// must write back to itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "duzazore/app/WindowPlacement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto placement = WindowPlacement::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!placement)
        return 0;
    const auto again = WindowPlacement::Parse(placement->Format());
    if (!again || !(*again == *placement))
        std::abort();
    return 0;
}
