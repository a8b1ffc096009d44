// A suite open-document library of an older interface: it answers the
// version before the one the program needs, and nothing else.
#include <cstdint>

extern "C" int32_t OldQuillfenGetVersion() __asm__("_VKOpenGetVersion");

int32_t OldQuillfenGetVersion()
{
    return 0x10010;
}
