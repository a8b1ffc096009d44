#pragma once
// The e-transfer channel of one document: its settings (whether e-transfer is
// used, which contracts serve which operation, which folders) and the
// document's buffer that the settings line is written back into.
#include <string>
#include <vector>

namespace zav {

struct ZavChanel {
    // The caller's settings buffer (Windows-1252), null for none; the bridge
    // never writes past bufferSize bytes.
    char* buffer = nullptr;
    int bufferSize = 0;
    // 0 undecided, 1 used (shared folders), 2 used with this document's own
    // folders, 7 not used with this document.
    int mode = 0;
    // Folders are native UTF-8 paths without a closing '/'.
    std::string contractsDir;
    // One text per contract of the contract file.
    std::vector<std::string> contracts;
    // Which contract serves which operation: entries "<n>-BVR:<flag>," or
    // "<n>-DTA:<flag>,", the document's own first.
    std::string clearing;
    std::string paymentsDir;
    std::string bvrDir;
    // The access password's hash; empty when the folder has none.
    std::string password;
    // 1 after the password prompt was cancelled.
    int accessRefused = 0;
};

}  // namespace zav
