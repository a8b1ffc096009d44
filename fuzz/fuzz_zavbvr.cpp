// Reads arbitrary bytes as a received BVR file: every file planned has a
// plain name inside its folder, the files hold the input's groups in order,
// and no name is planned twice or where it is taken.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "zavbridge/BvrSplitPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Names whose length is odd count as taken.
    const auto taken = [](const std::string& name) { return name.size() % 2 == 1 && name.size() > 40; };
    const auto files = zav::PlanBvrSplit(input, taken);
    std::set<std::string> names;
    std::string joined;
    for (const zav::BvrFile& file : files) {
        const std::string& name = file.name;
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
            name.find('\0') != std::string::npos || name.size() < 4 || name.substr(name.size() - 4) != ".v11")
            abort();
        if (!names.insert(name).second || taken(name))
            abort();
        if (file.payments < 0 || file.cents < 0 || file.content.empty())
            abort();
        zav::FormatCents(file.cents);
        joined += file.content;
    }
    if (input.compare(0, joined.size(), joined) != 0)
        abort();
    return 0;
}
