#pragma once
// One entry of an account plan: an account, a VAT code or an analytic centre.
#include <cstdint>
#include <string>

namespace dalvo {

enum PlanSection : int32_t { kAccounts = 0, kVatCodes = 1, kCentres = 2 };

struct CPlanNode {
    // The account or centre number; for a VAT code its rate text, or "N",
    // "R" or "H" when it is one of the legal rates.
    std::string number;
    // For a VAT code followed by its equivalence ("code|equivalent").
    std::string name;
    int32_t status = 0;  // status & 63 not 0: takes no postings
    int32_t section = kAccounts;
    int32_t category = 0;

    bool Usable() const { return (status & 63) == 0; }
};

}  // namespace dalvo
