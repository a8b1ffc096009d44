#pragma once
// The rows the entry lists show (dialogs 181, 183 and 186, and the viewer's
// text export), and the filter that chooses them.
#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "dalvo32/DayNumbers.h"

namespace dalvo {

// Row kinds: entries (1 when a counterpart of a multiple entry), series
// headings and error messages; rows below 0 are drawn over the full width.
constexpr int kEntryRow = 0;
constexpr int kCounterpartRow = 1;
constexpr int kSeriesRow = -1;
constexpr int kErrorRow = -2;

// Column order: date, debit, credit, piece, label, amount, VAT, currency,
// analytic code, period.
constexpr int kDisplayColumns = 10;

struct DisplayRow {
    int kind = kEntryRow;
    std::array<std::string, kDisplayColumns> texts;
};

struct DisplayFilter {
    int32_t firstSeries = 1;
    int32_t lastSeries = INT32_MAX;
    Day firstDate = 0;
    Day lastDate = INT32_MAX;
    bool handedOver = false;  // the grouped entries handed to the accounting files
    bool byDate = false;
    bool operator==(const DisplayFilter&) const = default;
};

// The bounds of the entries a filter would show.
struct DisplayRange {
    int32_t firstSeries = 0;
    int32_t lastSeries = 0;
    Day firstDate = 0;
    Day lastDate = 0;
};

}  // namespace dalvo
