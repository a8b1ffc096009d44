// Reads arbitrary bytes as a dispatcher call: a function name and its
// arguments separated by zero bytes. Without the outside library every call
// fails, a known name always states its count, and the arguments come back
// as they were.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavDispatcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(data[i]);
    }
    const std::string name = parts.front();
    std::vector<std::string> args(parts.begin() + 1, parts.end());
    int count = 0;
    int kinds[6] = {};
    const int known = zav::ZvaGetNbParam(name, count, kinds);
    if ((known == 0) != (count >= 1 && count <= 6))
        abort();
    zav::ZavChanel channel;
    const std::vector<std::string> before = args;
    if (zav::ZvaRunFunction(&channel, name, args) != -1 || zav::ZvaRunFunction(nullptr, name, args) != -1)
        abort();
    if (args != before)
        abort();
    return 0;
}
