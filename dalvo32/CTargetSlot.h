#pragma once
// One of the ten accounting files a posting operation may write to, with its
// period and account plan.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dalvo32/CAccountPlan.h"
#include "dalvo32/CPostingEntry.h"
#include "dalvo32/DayNumbers.h"

namespace dalvo {

struct CTargetSlot {
    Day from = 0;
    Day to = 0;
    std::string path;          // the accounting file, or the provisional file in use
    std::string indexName;     // path with ".ecc"
    std::string realFile;      // the real accounting file while a provisional one is used
    std::string exchangeName;  // the per-target exchange file
    std::string target;        // name of a remote accounting file
    int32_t newEntries = 0;
    CAccountPlan plan;
    int32_t sourceId = 0;  // 0: unset
    int32_t acceptedMissing = 0;
    int32_t key = -1;
    int32_t sharesWith = -1;
    int32_t blocked = 0;
    // The grouped entries handed over to the accounting file.
    std::vector<std::unique_ptr<CPostingEntry>> grouped;

    bool Defined() const { return !path.empty(); }
    bool Holds(Day date) const { return Defined() && date >= from && date <= to; }
    // A period of its own: not empty, not reversed.
    bool HasPeriod() const { return from != 0 && to != 0 && from <= to; }
    // Loads the plan beside the accounting file (or the one given); false
    // when there is none.
    bool LoadPlan(const std::string& planPath = std::string());
};

}  // namespace dalvo
