// Reads arbitrary bytes as the bridge's information file, merges a
// document's clearing entries into what it holds, writes the file and reads
// it back: the same password and the merged entries, as far as a read takes
// them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "zavbridge/ClearingText.h"
#include "zavbridge/ContractInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("contractinfo");
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;
    const zav::ContractInfoText info = zav::ReadContractInfoFile(path);
    if (info.password.find('^') != std::string::npos || info.password.size() + info.entries.size() > 8999)
        abort();
    zav::ClearingFlag(info.entries, 5, zav::kBvr);
    const std::string merged = zav::MergeUnused(info.entries, "5-BVR:1,7-DTA:1,");
    if (!zav::WriteContractInfoFile(path, {info.password, merged}))
        abort();
    const zav::ContractInfoText again = zav::ReadContractInfoFile(path);
    if (again.password != info.password)
        abort();
    if (info.password.size() + 1 + merged.size() <= 8999 && again.entries != merged)
        abort();
    return 0;
}
