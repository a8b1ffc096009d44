#pragma once
// A working folder of the suite set up in the registry, the library's
// state reset, and its clock at 2008.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/Registry.h"
#include "quillfen/CQuillfenApp.h"
#include "testsupport/TestRoot.h"

namespace quillfen::testing {

class QuillfenTest : public ::testing::Test {
protected:
    static constexpr const char* kSuiteSetup = "SOFTWARE\\Norvale\\Tobrin Vavizor ED\\Setup";
    static constexpr const char* kSuiteUser = "Software\\Norvale\\Tobrin Vavizor ED";

    void SetUp() override
    {
        CQuillfenApp::Get().Reset();
        CQuillfenApp::Get().SetClock([] { return 2008; });
        m_folder = norvale::testing::MakeTestFolder("suite") + "/";
        SetWorkingDir(m_folder);
    }
    void TearDown() override { CQuillfenApp::Get().Reset(); }

    static void SetWorkingDir(const std::string& folder)
    {
        platform::Registry::CreateKey(platform::RegRoot::LocalMachine, kSuiteSetup);
        platform::Registry::SetString(platform::RegRoot::LocalMachine, kSuiteSetup, "WorkingDir", folder);
    }
    void Touch(const std::string& name, const std::string& content = "x") const
    {
        std::ofstream(m_folder + name) << content;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(m_folder + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string m_folder;
};

}  // namespace quillfen::testing
