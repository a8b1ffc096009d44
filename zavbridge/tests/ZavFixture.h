#pragma once
// What the bridge's tests share: the test double of the outside library
// installed in the machine store, a contracts folder with its driving files,
// and a fixed clock.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kestrom/KestromClock.h"
#include "platform/Registry.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"
#include "zavbridge/CZavApp.h"
#include "zavbridge/CZavLibrary.h"

namespace zavtest {

using norvale::testing::PathExists;
using norvale::testing::ReadFileBytes;
using norvale::testing::WriteFileBytes;

inline const char* const kSetupKey = "Software\\Norvale\\Tobrin ZAV\\Setup";

inline void SetMachine(const std::string& name, const std::string& value)
{
    platform::Registry::CreateKey(platform::RegRoot::LocalMachine, kSetupKey);
    platform::Registry::SetString(platform::RegRoot::LocalMachine, kSetupKey, name, value);
}

inline std::string UserValue(const std::string& key, const std::string& name)
{
    return platform::Registry::GetString(platform::RegRoot::CurrentUser, key, name).value_or("<none>");
}

inline std::string DoubleDir(const std::string& variant = "full")
{
    return std::string(TREL_DOUBLE_DIR) + "/" + variant;
}

inline long ThreadId()
{
    return syscall(SYS_gettid);
}

// A test with the double installed and the clock at 24.01.2025 09:05.
class ZavTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zav::CZavLibrary::Get().Reset();
        zav::CZavApp::Get().Reset();
        KestromClock::Set([] { return LocalTime{2025, 1, 24, 9, 5, 0}; });
        root = norvale::testing::TestRoot();
        contracts = norvale::testing::MakeTestFolder("contracts");
        Drive("", "");  // makes the double's folder
        SetMachine("InstallDir", DoubleDir());
    }
    void TearDown() override
    {
        zav::CZavLibrary::Get().Reset();
        KestromClock::Set({});
    }

    // Writes a driving file of the double in the contracts folder.
    void Drive(const std::string& name, const std::string& bytes, const std::string& folder = std::string())
    {
        const std::string dir = (folder.empty() ? contracts : folder) + "/trel-double";
        std::filesystem::create_directories(dir);
        if (!name.empty())
            WriteFileBytes(dir + "/" + name, bytes);
    }

    // The double's log lines, each split at tabs.
    std::vector<std::vector<std::string>> Log(const std::string& folder = std::string()) const
    {
        std::vector<std::vector<std::string>> calls;
        std::istringstream in(ReadFileBytes((folder.empty() ? contracts : folder) + "/trel-double/log"));
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> fields;
            std::istringstream f(line);
            for (std::string field; std::getline(f, field, '\t');)
                fields.push_back(field);
            calls.push_back(fields);
        }
        return calls;
    }

    std::string root;
    std::string contracts;
};

}  // namespace zavtest
