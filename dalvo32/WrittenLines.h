#pragma once
// Whether an entry line of a per-target exchange file of the current format
// is exactly as this program writes it: a line that reads into an entry and
// is written back from it byte for byte. Any other line would be read as
// something else than it says (a date that is no day read as none, "6&000.00"
// as 6.00, a mark read as a series it never was) and is damage.
#include <cstdint>
#include <string_view>

namespace dalvo {

// A source line: "a" (taken back), "v-<series> " (handed over in that
// series, 1 to lastSeries) or nothing (waiting) before its date, then its
// texts, amount, VAT, currency, analytic, period, group, unique number, keys
// and codes, each in its written form.
bool IsWrittenSourceLine(std::string_view line, int32_t lastSeries);

// A grouped entry's line handed over to the accounting file.
bool IsWrittenAccountingLine(std::string_view line);

// "dd.mm.yyyy" of a day after the first (day 0 is written empty).
bool IsWrittenDate(std::string_view text);

}  // namespace dalvo
