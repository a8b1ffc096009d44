// Reads arbitrary bytes as the store file of a registry root, walks every key
// and value, and writes the store back through a change.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>

#include "fuzz/FuzzInput.h"
#include "kestrom/RegistryStrings.h"
#include "platform/Registry.h"

namespace {

// The root key is empty, so its subkeys are named without a leading backslash: "A" first, then
// "A\B". Keys deeper than 64 levels are not visited, which bounds the recursion.
void Walk(const std::string& key, int depth)
{
    if (depth > 64)
        return;
    for (const std::string& name : platform::Registry::ValueNames(platform::RegRoot::CurrentUser, key)) {
        (void)platform::Registry::GetValue(platform::RegRoot::CurrentUser, key, name);
    }
    for (const std::string& sub : platform::Registry::SubKeys(platform::RegRoot::CurrentUser, key)) {
        Walk(key.empty() ? sub : key + "\\" + sub, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // libFuzzer calls this before the first input, so the root is set by the time the store path
    // is asked for and kept in a static.
    setenv("NORVALE_ROOT", fuzzinput::TempFolder("registry").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = platform::Registry::StorePath(platform::RegRoot::CurrentUser);
    platform::Registry::CreateKey(platform::RegRoot::CurrentUser, "Init");
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;
    Walk(std::string(), 0);
    platform::Registry::SetString(platform::RegRoot::CurrentUser, "", "fuzz", "x");
    CDllString out;
    // At most 200 bytes are passed, and c_str() ends the name at the first zero byte.
    GetRegistryKey(std::string(reinterpret_cast<const char*>(data), size < 200 ? size : 200).c_str(), out);
    return 0;
}
