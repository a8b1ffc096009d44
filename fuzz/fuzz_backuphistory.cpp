// Reads arbitrary bytes as the destination side file of a document's
// backups, records a destination and reads it back: the kept path stays, the
// destination is listed once, on top or below a pinned first entry, and the
// other destinations keep their order.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "kestrom/BackupHistory.h"

namespace {

const std::string kDestination = "/media/cle/payroll.sk1";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string archive = fuzzinput::TempPath("backuphistory") + ".sk1";
    static const std::string sideFile = BackupHistoryPath(archive);
    static fuzzinput::TempFiles cleanup{{sideFile}};
    if (!fuzzinput::WriteInput(sideFile, data, size))
        return 0;
    std::string kept;
    std::vector<std::string> before;
    ReadBackupHistory(archive, kept, before);
    for (const std::string& entry : before) {
        if (entry.empty() || entry.size() > 998 || entry.find('\n') != std::string::npos)
            abort();
    }

    std::vector<std::string> expected;
    size_t from = 0;
    if (!before.empty() && before.front()[0] == '*') {
        expected.push_back(before.front());
        from = 1;
    }
    if (expected.empty() || expected.front() != kDestination)
        expected.push_back(kDestination);
    for (size_t i = from; i < before.size(); ++i) {
        if (before[i] != kDestination)
            expected.push_back(before[i]);
    }
    WriteBackupHistory(archive, kDestination);
    std::string keptAfter;
    std::vector<std::string> after;
    ReadBackupHistory(archive, keptAfter, after);
    if (keptAfter != kept || after != expected)
        abort();
    if (std::count(after.begin(), after.end(), kDestination) != 1)
        abort();
    return 0;
}
