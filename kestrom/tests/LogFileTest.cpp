#include "kestrom/LogFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "kestrom/CLogState.h"
#include "kestrom/KestromClock.h"
#include "kestrom/RegistryStrings.h"
#include "platform/NamedMutex.h"
#include "platform/Registry.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::ReadFileBytes;

bool Exists(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0;
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLogState::Get().Reset();
        KestromClock::Set([] { return LocalTime{2024, 3, 5, 14, 2, 9}; });
        m_dir = norvale::testing::MakeTestFolder("log");
    }
    void TearDown() override
    {
        CLogState::Get().Reset();
        KestromClock::Set({});
    }
    std::string m_dir;
};

TEST_F(LogFileTest, NothingBeforeInit)
{
    LogFile(CDllString("line"), 1);
    LogFileGralm("line", 0);
    EXPECT_EQ(CLogState::Get().pendingWriters.load(), 0);
    RewindLogFile((m_dir + "/out.txt").c_str());
    EXPECT_FALSE(Exists(m_dir + "/out.txt"));
}

TEST_F(LogFileTest, LinesWithAndWithoutComputer)
{
    InitLogFile((m_dir + "/host").c_str());
    LogFile(CDllString("plain"), 0);
    ASSERT_TRUE(CLogState::Get().WaitIdle(5000));
    LogFileGralm("with computer", 1);
    ASSERT_TRUE(CLogState::Get().WaitIdle(5000));
    const std::string computer = CLogState::Get().ComputerName();
    ASSERT_FALSE(computer.empty());
    EXPECT_LE(computer.size(), 15u);
    EXPECT_EQ(ReadFileBytes(m_dir + "/host.lg0"),
              "2024/03/05 14:02:09 plain\r\n2024/03/05 14:02:09 " + computer + " with computer\r\n");
}

TEST_F(LogFileTest, BusyMutexDropsTheLine)
{
    InitLogFile((m_dir + "/busy").c_str());
    platform::NamedMutex holder("MutexForLogFile");
    ASSERT_TRUE(holder.TryLockFor(0));
    LogFile(CDllString("dropped"), 0);
    EXPECT_EQ(CLogState::Get().pendingWriters.load(), 0);
    holder.Unlock();
    EXPECT_FALSE(Exists(m_dir + "/busy.lg0"));
}

TEST_F(LogFileTest, UnwritableLogShowsOneMessageInTheRun)
{
    InitLogFile((m_dir + "/missing folder/host").c_str());
    norvale::testing::TestUi().ExpectMessageText("Erreur avec le fichier de log.\n");
    CLogState::Get().writeRetryPauseMs = 1;
    LogFile(CDllString("a"), 0);
    LogFile(CDllString("b"), 0);
    ASSERT_TRUE(CLogState::Get().WaitIdle(10000));
    const auto boxes = norvale::testing::TestUi().Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("missing folder/host.lg0\n" + std::to_string(ENOENT) + ": "),
              std::string::npos);
}

TEST_F(LogFileTest, RewindKeepsTheLastMegabyteFromALineStart)
{
    const std::string log = m_dir + "/host.lg0";
    std::string content;
    int count = 0;
    while (content.size() < 3 * 1048576) {
        char line[32];
        std::snprintf(line, sizeof line, "2024/01/01 line %07d\r\n", count++);
        content += line;
    }
    std::ofstream(log, std::ios::binary) << content;
    std::ofstream(m_dir + "/log.lg1", std::ios::binary) << "older 1\r\nolder 2\r\n";
    InitLogFile((m_dir + "/host").c_str());

    RewindLogFile((m_dir + "/logfile.txt").c_str());

    const std::string kept = ReadFileBytes(log);
    EXPECT_LE(kept.size(), 1048576u);
    EXPECT_GT(kept.size(), 1048576u - 40);
    ASSERT_EQ(content.compare(content.size() - kept.size(), kept.size(), kept), 0);
    EXPECT_EQ(content[content.size() - kept.size() - 1], '\n');  // starts on a line boundary

    const std::string dest = ReadFileBytes(m_dir + "/logfile.txt");
    char last[32], before[32];
    std::snprintf(last, sizeof last, "2024/01/01 line %07d\r\n", count - 1);
    std::snprintf(before, sizeof before, "2024/01/01 line %07d\r\n", count - 2);
    EXPECT_EQ(dest.substr(0, std::strlen(last) + std::strlen(before)), std::string(last) + before);
    EXPECT_EQ(dest.size(), kept.size() + std::string("older 1\r\nolder 2\r\n").size());
    EXPECT_EQ(dest.substr(dest.size() - 18), "older 1\r\nolder 2\r\n");
}

TEST_F(LogFileTest, RewindOfASmallLogKeepsItWhole)
{
    const std::string log = m_dir + "/small.lg0";
    std::ofstream(log, std::ios::binary) << "one\r\ntwo\nthree\r\n";
    InitLogFile((m_dir + "/small").c_str());
    RewindLogFile((m_dir + "/x.txt").c_str());
    EXPECT_EQ(ReadFileBytes(log), "one\r\ntwo\nthree\r\n");
    EXPECT_EQ(ReadFileBytes(m_dir + "/x.txt"), "three\r\ntwo\r\none\r\n");

    platform::NamedMutex holder("MutexForLogFile");
    ASSERT_TRUE(holder.TryLockFor(0));
    RewindLogFile((m_dir + "/y.txt").c_str());  // log busy: nothing done
    EXPECT_FALSE(Exists(m_dir + "/y.txt"));
}

TEST(ErrorMessageTest, CodeAndSystemText)
{
    const std::string text = ErrorMessage(EACCES).str();
    EXPECT_EQ(text.rfind(std::to_string(EACCES) + ": ", 0), 0u);
    EXPECT_GT(text.size(), 5u);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(ErrorMessage(987654), "987654: ");
}

class DebugTraceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLogState::Get().Reset();
        platform::Registry::DeleteTree(platform::RegRoot::LocalMachine, "Software\\Norvale\\Kestrom");
    }
    void TearDown() override { CLogState::Get().Reset(); }
};

TEST_F(DebugTraceTest, OffWithoutTheRegistryValue)
{
    EXPECT_FALSE(DebugTraceActive());
    DebugTrace("x=%d", 1);
    AnnounceDebug();
    ShowDebugTrace();  // the strict test UI fails on any window
    ProcessRegistryString("HKLM,Software\\Norvale\\Kestrom,Debug,,No");
    EXPECT_FALSE(DebugTraceActive());
}

TEST_F(DebugTraceTest, CollectedAndShownWhenOn)
{
    ProcessRegistryString("HKLM,Software\\Norvale\\Kestrom,Debug,,yes");
    EXPECT_TRUE(DebugTraceActive());
    norvale::testing::TestUi()
        .ExpectMessageText("Kestrom debug on")
        .ExpectTextWindow(134)
        .ExpectTextWindow(134);
    AnnounceDebug();
    DebugTrace("CMyFile::CreateFile KO: lasterror=%d", 2);
    DebugTrace("%s", std::string(600, 'z').c_str());  // cut to 512 characters
    ClearDebugTrace();
    DebugTrace("kept %s", "line");
    DebugTrace("second");
    ShowDebugTrace();
    ShowDebugTrace();  // the text was emptied by the first
    const auto windows = norvale::testing::TestUi().TextWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].text, "kept line\r\nsecond\r\n");
    EXPECT_EQ(windows[1].text, "");

    DebugTrace("%s", std::string(600, 'z').c_str());
    EXPECT_EQ(CLogState::Get().TakeTrace(true), std::string(512, 'z') + "\r\n");
}

}  // namespace
