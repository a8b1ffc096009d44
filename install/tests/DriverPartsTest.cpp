#include <gtest/gtest.h>

#include "install/CAnswerFile.h"
#include "install/CInstallCommandLine.h"
#include "install/CInstallMessages.h"
#include "install/CPageSequence.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

// The driver's sequence: slotTexts 0, 1, 2 skipped, then agreement, personalise,
// folder, documents, end.
CPageSequence DriverSequence(bool update)
{
    CPageSequence s;
    s.SetSlot(0, update ? CPageSequence::kPreviousInstall : CPageSequence::kSkipped);
    s.SetSlot(1, CPageSequence::kSkipped);
    s.SetSlot(2, CPageSequence::kSkipped);
    s.SetSlot(3, CPageSequence::kSkipped);
    s.SetSlot(4, CPageSequence::kPersonalize);
    s.SetSlot(5, CPageSequence::kFolder);
    s.SetSlot(6, CPageSequence::kDocuments);
    s.SetSlot(7, CPageSequence::kEnd);
    return s;
}

TEST(CPageSequenceTest, StepsOverSkippedSlotsBothWays)
{
    CPageSequence s = DriverSequence(false);
    EXPECT_EQ(s.Current(), CPageSequence::kPersonalize);
    EXPECT_TRUE(s.AtFirst());
    EXPECT_TRUE(s.Back());                                // back on the first page reaches slot 0 ...
    EXPECT_EQ(s.Current(), CPageSequence::kPersonalize);  // ... and stays on that page
    EXPECT_TRUE(s.Next());
    EXPECT_EQ(s.Current(), CPageSequence::kFolder);
    EXPECT_FALSE(s.AtFirst());
    EXPECT_TRUE(s.Next());
    EXPECT_FALSE(s.Next());
    EXPECT_TRUE(s.AtEnd());
    EXPECT_FALSE(s.Next());
    EXPECT_FALSE(s.Back());
    EXPECT_EQ(s.Current(), CPageSequence::kDocuments);

    CPageSequence update = DriverSequence(true);
    EXPECT_EQ(update.Current(), CPageSequence::kPreviousInstall);
    EXPECT_TRUE(update.AtFirst());
    EXPECT_FALSE(update.Back());
    update.Next();
    EXPECT_EQ(update.Current(), CPageSequence::kPersonalize);
    EXPECT_TRUE(update.Back());
    EXPECT_EQ(update.Current(), CPageSequence::kPreviousInstall);

    CPageSequence full;
    for (int i = 0; i < CPageSequence::kSlots; ++i)
        full.SetSlot(i, CPageSequence::kFolder);
    for (int i = 0; i < CPageSequence::kSlots + 2; ++i)
        full.Next();
    EXPECT_EQ(full.Position(), CPageSequence::kSlots - 1);
}

TEST(CAnswerFileTest, KeysWithoutCaseAndUnknownKeysStop)
{
    CAnswerFile answers;
    std::string error;
    ASSERT_TRUE(
        answers.Parse("; comment = x\r\nDSTPATH = /opt/App\r\nName=Anne Muster\r\ncompany=\"A, B\"\r\n"
                      "desktopicon=1\r\nno equals\r\na=b=c\r\nDocPath=/home/u/Docs",
                      error));
    EXPECT_EQ(answers.dstpath, "/opt/App");
    EXPECT_EQ(answers.name, "Anne Muster");
    EXPECT_EQ(answers.company, "A, B");
    EXPECT_EQ(answers.desktopicon, 1);
    EXPECT_EQ(answers.docpath, "/home/u/Docs");
    EXPECT_FALSE(answers.installmode);

    CAnswerFile bad;
    EXPECT_FALSE(bad.Parse("name=x\r\nColour=red\r\n", error));
    EXPECT_EQ(error, "Unknown ans keyword: colour");

    CInstallMessages messages;
    messages.Load('F');
    TestUi().ExpectMessageText("Can't open answerfile\n/none.ANS");
    EXPECT_FALSE(CAnswerFile().Read("/none.ANS", messages));
    const std::string path = norvale::testing::TestRoot() + "/a.ANS";
    norvale::testing::WriteFileBytes(path, "foo=1\n");
    TestUi().ExpectMessageText("Unknown ans keyword: foo");
    EXPECT_FALSE(CAnswerFile().Read(path, messages));
}

TEST(CInstallCommandLineTest, TokensAreComparedWhole)
{
    const CInstallCommandLine a = CInstallCommandLine::Parse({"/D", "/home/u/debug/x.ANS", "/E", "/debug"});
    EXPECT_EQ(a.language, 'E');
    EXPECT_TRUE(a.debug);
    EXPECT_EQ(a.answerFile, "/home/u/debug/x.ANS");
    EXPECT_FALSE(a.uninstall);

    const CInstallCommandLine b =
        CInstallCommandLine::Parse({"/home/u/DEBUG/setup.ans", "/d", "/UNINSTALL", "/opt/App/INSTALL.LOG"});
    EXPECT_EQ(b.language, 0);
    EXPECT_FALSE(b.debug);
    EXPECT_EQ(b.answerFile, "");
    EXPECT_TRUE(b.uninstall);
    EXPECT_EQ(b.uninstallLog, "/opt/App/INSTALL.LOG");
    EXPECT_FALSE(b.confirmed);
    EXPECT_TRUE(CInstallCommandLine::Parse({"/UNINSTALL", "/opt/App/INSTALL.LOG", "/yes"}).confirmed);

    EXPECT_TRUE(HasHardDiskLayout("/media/Setup/_disk_1/"));
    EXPECT_TRUE(HasFolderLayout("/media\\Disk1\\"));
    EXPECT_FALSE(HasFolderLayout("/media/Disk10/"));
}

}  // namespace
