#include "duzazore/app/CInternetAssistance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "duzazore/core/CLangState.h"
#include "duzazore/shell/CAppProfile.h"
#include "platform/NamedMutex.h"
#include "platform/Process.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

using norvale::testing::TestUi;

namespace {

class InternetAssistanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LangInitModules();
        m_source = norvale::testing::TestRoot() + "/ilvanter";
        m_record = norvale::testing::TestRoot() + "/arguments";
        WriteStandIn("first");
    }
    void TearDown() override { CInternetAssistance::DeleteCopy(); }
    // A stand-in that writes its arguments down.
    void WriteStandIn(const std::string& mark)
    {
        std::filesystem::remove(m_source);
        std::ofstream(m_source) << "#!/bin/sh\n# " << mark << "\necho \"$0 $@\" > '" << m_record << "'\n";
        std::filesystem::permissions(m_source, std::filesystem::perms::owner_all);
    }
    // Starts through the scripted UI and waits for the stand-in to end.
    std::string RunAndRecord(int language)
    {
        std::filesystem::remove(m_record);
        TestUi().ExpectStart("ilvanter_");
        CInternetAssistance::Launch(language, m_source);
        const auto starts = TestUi().Starts();
        EXPECT_FALSE(starts.empty());
        // The stand-in has written its line once the line is whole.
        std::string text;
        for (int i = 0; i < 500 && (text.empty() || text.back() != '\n'); ++i) {
            usleep(10000);
            std::ifstream in(m_record);
            std::stringstream read;
            read << in.rdbuf();
            text = read.str();
        }
        return text;
    }

    std::string m_source;
    std::string m_record;
};

TEST_F(InternetAssistanceTest, TheCheckedCopyRunsWithTheLanguage)
{
    EXPECT_EQ(CInternetAssistance::LanguageSwitch(0), "-FRA");
    EXPECT_EQ(CInternetAssistance::LanguageSwitch(1), "-DEU");
    EXPECT_EQ(CInternetAssistance::LanguageSwitch(2), "-ENG");
    EXPECT_EQ(CInternetAssistance::LanguageSwitch(5), "-FRA");

    const std::string copy = CInternetAssistance::CopyPath();
    EXPECT_EQ(RunAndRecord(1), copy + " -DEU\n");
    struct stat st { };
    ASSERT_EQ(stat(copy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(CAppProfile::GetString(CAppProfile::kSettings, "TmpIlvanter"), copy);

    // The same copy again; a changed copy is made again from the source.
    const auto made = std::filesystem::last_write_time(copy);
    EXPECT_EQ(CInternetAssistance::PrepareCopy(m_source), copy);
    EXPECT_EQ(std::filesystem::last_write_time(copy), made);
    std::ofstream(copy, std::ios::app) << "echo changed\n";
    EXPECT_EQ(RunAndRecord(0), copy + " -FRA\n");
    std::ifstream again(copy);
    std::stringstream text;
    text << again.rdbuf();
    EXPECT_EQ(text.str().find("changed"), std::string::npos);
    // A new program is copied anew.
    WriteStandIn("second");
    EXPECT_EQ(CInternetAssistance::PrepareCopy(m_source), copy);
    std::ifstream updated(copy);
    std::stringstream newText;
    newText << updated.rdbuf();
    EXPECT_NE(newText.str().find("second"), std::string::npos);

    // Deleted at exit.
    CInternetAssistance::DeleteCopy();
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(CAppProfile::GetString(CAppProfile::kSettings, "TmpIlvanter"), "");
}

TEST_F(InternetAssistanceTest, NothingStartsWhileTheProgramRuns)
{
    EXPECT_FALSE(CInternetAssistance::IsRunning());
    platform::NamedMutex running(CInternetAssistance::kSemaphore);
    ASSERT_TRUE(running.TryLockFor(0));
    EXPECT_TRUE(CInternetAssistance::IsRunning());
    CInternetAssistance::Launch(0, m_source);
    EXPECT_TRUE(TestUi().Starts().empty());
}

TEST_F(InternetAssistanceTest, AMissingProgramSaysWhy)
{
    TestUi().ExpectStart("ilvanter").ExpectMessageText("Erreur 2.");
    CInternetAssistance::Launch(0, norvale::testing::TestRoot() + "/absent/ilvanter");
}

}  // namespace
