#include "quillfen/SuiteDocType.h"

#include <cstdio>

namespace quillfen {

namespace {

    const SuiteDocType kTypes[kTypeCount] = {
        {"Rozizuze %04d.sal-vk", "Rozizuze ????.sal*-vk", nullptr, "duzazore-exemple-%04d.sal6-vk",
         "Rozizuze ????.sal", ".sal-vk", "OpenDuzazore", true, false},
        {"Compta %04d.cre-vk", "Compta ????.cre-vk", nullptr, "compta-exemple-%04d.cre-vk", "Compta ????.cre",
         ".cre-vk", "OpenCompta", true, false},
        {nullptr, nullptr, "Facturation.cre-vk", "facturation-exemple.fac-vk", nullptr, nullptr, "OpenFact",
         true, false},
        {nullptr, nullptr, "famille.fac-vk", "xxx", nullptr, nullptr, "OpenFactFamille", true, false},
        {"Rozizuze %04d.sal6", "Rozizuze ????.sal6", nullptr, "duzazore-exemple-%04d.sal6", nullptr, nullptr,
         "OpenZiziduza6", false, true},
        {"Rozizuze %04d.sal6-vk", "Rozizuze ????.sal*-vk", nullptr, "duzazore-exemple-%04d.sal6-vk",
         "Rozizuze ????.sal6", ".sal6-vk", "", true, false},
    };

}  // namespace

bool ValidType(int type)
{
    return type >= 0 && type < kTypeCount;
}

const SuiteDocType& DocType(int type)
{
    return kTypes[type];
}

std::string FormatYear(const std::string& pattern, int year)
{
    std::string text = pattern;
    const size_t at = text.find("%04d");
    if (at != std::string::npos) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%04d", year);
        text.replace(at, 4, digits);
    }
    return text;
}

}  // namespace quillfen
