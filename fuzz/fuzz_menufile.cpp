// Reads arbitrary bytes as a menu file, then applies the menu bar's rules
// for every state a document can be in.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "duzazore/app/MenuResource.h"
#include "duzazore/app/MenuRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bar = MenuResource::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!bar)
        return 0;
    for (int flags = 0; flags < 8; ++flags) {
        auto copy = *bar;
        MenuState state;
        state.withDocument = true;
        state.simplified = flags & 1;
        state.postingLink = flags & 2;
        state.languageLoaded[1] = flags & 4;
        menurules::Apply(copy, state);
        MenuResource::Tidy(copy);
    }
    return 0;
}
