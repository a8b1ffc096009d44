#pragma once
// One public holiday of the document's year.
#include <cstdint>
#include <string>

class CJourFerie {
public:
    std::string name;           // Windows-1252
    int32_t day = 0;            // day number
    int32_t paidByDefault = 0;  // 0 or 1, "payé par défaut"
};
