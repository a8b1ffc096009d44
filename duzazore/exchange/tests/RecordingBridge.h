/*
 * Registers itself as the program's transfer bridge for as long as it lives, answers from the
 * fields a test fills in, and notes the calls as text.
 */
#pragma once
// An installed e-transfer component for the tests: it serves payment files
// from a folder and records the calls made to it.
#include <string>
#include <vector>

#include "duzazore/document/CTransferBridge.h"

namespace paytest {

class RecordingBridge : public CTransferBridge {
public:
    std::vector<std::string> calls;
    std::string newFile;
    int clearing = 0;
    int listResult = 0;

    // Have only one alive at a time: the destructor sets the bridge to null and does not bring
    // back an earlier one.
    RecordingBridge() { CTransferBridge::Set(this); }
    ~RecordingBridge() override { CTransferBridge::Set(nullptr); }

    // No channel is opened, and the methods below ignore the one they are handed.
    std::unique_ptr<CTransferChannel> OpenChannel(char*, int) override { return nullptr; }
    bool Installed() override { return true; }
    int GetClearing(CTransferChannel*, int operation, const std::string& path) override
    {
        calls.push_back("GetClearing " + std::to_string(operation) + " '" + path + "'");
        return clearing;
    }
    std::string GetNewFile(CTransferChannel*, const std::string& account, const std::string& kind,
                           const std::string& extension) override
    {
        // Noted in the order account, kind, extension; the path returned is whatever the test put
        // in newFile.
        calls.push_back("GetNewFile " + account + " " + kind + " " + extension);
        return newFile;
    }
    int ListPayments(CTransferChannel*, const std::string& file, int flags) override
    {
        calls.push_back("ListPayments " + file + " " + std::to_string(flags));
        return listResult;
    }
};

}  // namespace paytest
