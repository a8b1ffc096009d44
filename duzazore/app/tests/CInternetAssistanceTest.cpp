#include "duzazore/app/CInternetAssistance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "duzazore/core/CLangState.h"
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
        m_program = norvale::testing::TestRoot() + "/ilvanter";
        m_record = norvale::testing::TestRoot() + "/arguments";
        WriteStandIn("echo \"$0 $@\" > '" + m_record + "'");
    }
    // A stand-in program running the shell line.
    void WriteStandIn(const std::string& line)
    {
        std::filesystem::remove(m_program);
        std::ofstream(m_program) << "#!/bin/sh\n" << line << "\n";
        std::filesystem::permissions(m_program, std::filesystem::perms::owner_all);
    }
    // Starts through the scripted UI and waits for the stand-in to end.
    std::unique_ptr<platform::Process> Run(int language)
    {
        TestUi().ExpectStart("ilvanter");
        std::unique_ptr<platform::Process> started = CInternetAssistance::Launch(language, m_program);
        EXPECT_TRUE(started);
        if (started)
            started->Wait();
        return started;
    }
    std::string Recorded() const
    {
        std::ifstream in(m_record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string m_program;
    std::string m_record;
};

// The program of the program folder runs itself, beside its texts and
// libraries; no copy is made.
TEST_F(InternetAssistanceTest, TheProgramRunsFromItsFolderWithTheLanguage)
{
    EXPECT_EQ(CInternetAssistance::LanguageSwitch(0), "-FRA");
    EXPECT_EQ(CInternetAssistance::LanguageSwitch(1), "-DEU");
    EXPECT_EQ(CInternetAssistance::LanguageSwitch(2), "-ENG");
    EXPECT_EQ(CInternetAssistance::LanguageSwitch(5), "-FRA");
    EXPECT_EQ(CInternetAssistance::ProgramPath(), platform::ProgramFolder() + "/ilvanter");

    const auto before = std::filesystem::directory_iterator(platform::PrivateTempFolder());
    Run(1);
    EXPECT_EQ(Recorded(), m_program + " -DEU\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(platform::PrivateTempFolder()),
                            std::filesystem::directory_iterator()),
              std::distance(before, std::filesystem::directory_iterator()));
}

TEST_F(InternetAssistanceTest, NothingStartsWhileTheProgramRuns)
{
    EXPECT_FALSE(CInternetAssistance::IsRunning());
    platform::NamedMutex running(CInternetAssistance::kSemaphore);
    ASSERT_TRUE(running.TryLockFor(0));
    EXPECT_TRUE(CInternetAssistance::IsRunning());
    EXPECT_FALSE(CInternetAssistance::Launch(0, m_program));
    EXPECT_TRUE(TestUi().Starts().empty());
}

TEST_F(InternetAssistanceTest, AMissingProgramSaysWhy)
{
    TestUi().ExpectStart("ilvanter").ExpectMessageText("Erreur 2.");
    EXPECT_FALSE(CInternetAssistance::Launch(0, norvale::testing::TestRoot() + "/absent/ilvanter"));
}

// A program whose libraries the loader cannot find ends with 127 before it
// runs: that is reported; any other end is the program's own.
TEST_F(InternetAssistanceTest, AProgramTheLoaderCannotStartIsReported)
{
    WriteStandIn("exit 127");
    std::unique_ptr<platform::Process> started = Run(0);
    ASSERT_TRUE(started);
    TestUi().ExpectMessageText("Erreur 127.");
    EXPECT_FALSE(CInternetAssistance::WatchStart(*started));

    WriteStandIn("exit 0");
    started = Run(0);
    ASSERT_TRUE(started);
    EXPECT_FALSE(CInternetAssistance::WatchStart(*started));
    EXPECT_EQ(TestUi().Boxes().size(), 1u);
}

// A program still starting is watched on; one that holds its lock runs.
TEST_F(InternetAssistanceTest, AStartedProgramIsWatchedUntilItRuns)
{
    // The stand-in runs until the test ends it, whatever its standard input.
    WriteStandIn("exec sleep 3600");
    TestUi().ExpectStart("ilvanter");
    std::unique_ptr<platform::Process> started = CInternetAssistance::Launch(0, m_program);
    ASSERT_TRUE(started);
    const std::unique_ptr<platform::Process, void (*)(platform::Process*)> ended(started.get(),
                                                                                 [](platform::Process* p) {
                                                                                     kill(p->Id(), SIGTERM);
                                                                                     p->Wait();
                                                                                 });
    EXPECT_TRUE(CInternetAssistance::WatchStart(*started));
    platform::NamedMutex running(CInternetAssistance::kSemaphore);
    ASSERT_TRUE(running.TryLockFor(0));
    EXPECT_FALSE(CInternetAssistance::WatchStart(*started));
}

}  // namespace
