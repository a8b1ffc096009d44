#pragma once
// What the conversion of an older payroll file leaves with the document: its
// three record databases, the texts that the older format kept by field code
// (codes 200 to 220, 250 to 270 and 280 to 299), its records of five texts,
// its field table, its company coefficients and its period values. Filled
// while an older file is converted; a document made in this format has none.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "duzazore/core/CCoefficientTable.h"
#include "duzazore/core/COldFieldTable.h"
#include "gralm32/CDatabase.h"

struct COldFileState {
    static constexpr int kMaxRecords = 102;
    static constexpr int kPeriods = 54;
    struct CodeRange {
        int first;
        int last;
    };
    static constexpr std::array<CodeRange, 3> kCodeRanges{{{200, 220}, {250, 270}, {280, 299}}};

    // The text of a code, null outside the three ranges.
    std::string* TextOf(int code);
    const std::string* TextOf(int code) const { return const_cast<COldFileState*>(this)->TextOf(code); }

    std::array<std::unique_ptr<CDatabase>, 3> databases;
    std::array<std::array<std::string, 21>, 3> codeTexts;
    std::vector<std::array<std::string, 5>> records;  // at most kMaxRecords
    COldFieldTable fields;
    CCoefficientTable coefficients;
    std::array<uint16_t, kPeriods> periodValues{};
    // The employee count the archive recorded; negative: not recorded.
    int16_t employeeCount = 0;
};
