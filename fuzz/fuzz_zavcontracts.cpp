// Reads arbitrary bytes as a contract file and, after a 0xFF byte, as the
// stored entries of an information file: the contract texts are well formed,
// and appending the stored entries to a document's clearing text never
// changes an answer the document's text gave, and a second append adds
// nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "zavbridge/ClearingText.h"
#include "zavbridge/ContractFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\xFF');
    const std::string file = input.substr(0, cut);
    const std::string stored = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    const auto contracts = zav::ParseContractFile(file);
    if (contracts.size() > 999)
        abort();
    std::string clearing;
    for (const std::string& contract : contracts) {
        if (!contract.empty() && (contract.front() != '[' || contract.find(']') == std::string::npos))
            abort();
        const int number = zav::ContractNumber(contract);
        if (number < 0)
            abort();
        clearing += zav::ClearingEntry(number, number % 2 ? zav::kBvr : zav::kDta, number % 3 == 0);
        zav::ContractText(contract);
        zav::ContractAllows(contract, "ESR_IN");
    }
    const std::string merged = zav::AppendMissingEntries(clearing, stored);
    if (merged.compare(0, clearing.size(), clearing) != 0)
        abort();
    if (zav::AppendMissingEntries(merged, stored) != merged)
        abort();
    for (const std::string& contract : contracts) {
        const int number = zav::ContractNumber(contract);
        for (const char* operation : {zav::kBvr, zav::kDta}) {
            const auto before = zav::ClearingFlag(clearing, number, operation);
            if (before && zav::ClearingFlag(merged, number, operation) != before)
                abort();
        }
    }
    zav::MergeUnused(stored, clearing);
    return 0;
}
