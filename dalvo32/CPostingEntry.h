#pragma once
// One posting entry: a line written by the source program, read from an
// exchange file, or a grouped copy handed over to the accounting program.
#include <array>
#include <cstdint>
#include <string>

#include "dalvo32/DayNumbers.h"
#include "dalvo32/Numbers.h"

namespace dalvo {

constexpr int kMaxCodes = 10;
constexpr int kNoRule = -1;

// Counterpart states.
constexpr int32_t kHandedToRun = 1;   // its account went to the other lines of its entry
constexpr int32_t kBothSidesRun = 2;  // several lines on both sides ("F")

class CPostingEntry {
public:
    // A grouped or transferred copy: a new unique number; links, series,
    // error and flags cleared.
    CPostingEntry Copy(int32_t uniqueNumber) const;

    // Sets the amount of a computed counterpart; its text is put in
    // parentheses.
    void SetCounterpartAmount(Amount value);
    // Sets the amount with its plain text.
    void SetAmount(Amount value);

    bool OneSidedDebit() const;   // credit empty or "..."
    bool OneSidedCredit() const;  // debit empty or "..."

    std::string debit;
    std::string credit;
    std::string piece;
    std::string label;
    std::string amountText;
    std::string vatCode;
    Amount vatAmount = 0;
    std::string fullDebit;
    std::string fullCredit;
    std::string groupAnalytic;
    std::string groupVatCode;
    Day date = 0;
    Day periodDate = 0;
    Amount amount = 0;
    uint32_t key1 = 0;
    uint16_t key2 = 0;
    int32_t codeCount = 0;
    std::array<int16_t, kMaxCodes> codes{};
    int32_t transferredSeries = 0;
    int32_t groupNumber = 0;
    int32_t uniqueNumber = 0;
    std::string currencyCode;
    Amount currencyAmount = 0;
    std::string analytic;
    std::string periodText;
    CPostingEntry* runLink = nullptr;  // previous line of its multiple-entry run
    int32_t series = 0;
    int32_t rule = kNoRule;
    int32_t counterpartState = 0;
    int32_t error = 0;
    int32_t targetKey = 0;
    int32_t annulled = 0;
    Amount givenAmount = 0;  // a counterpart's amount as written, before it was computed
};

// "..." or empty: the side is not given.
bool IsOpenSide(const std::string& account);

}  // namespace dalvo
