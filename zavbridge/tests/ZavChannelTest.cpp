/*
 * Tests how one line of text in the caller's buffer becomes a channel and goes back. Its fields
 * are clearing, contracts folder, BVR folder and payments folder, parted by semicolons. A leading
 * "*" gives mode 2, a line without it mode 1, "?" mode 7 and empty text mode 0. ZavOpenChanel
 * reads the line and ZavSetBufferInfo later writes the channel's fields into the same buffer,
 * which must therefore outlive the channel.
 */
#include "zavbridge/ZavChannel.h"

#include <cstring>

#include "zavbridge/SettingsLine.h"
#include "zavbridge/tests/ZavFixture.h"

namespace zavtest {
namespace {

    using zav::ZavChanel;

    class ChannelTest : public ZavTest {
    protected:
        ZavChanel* Open(const std::string& text)
        {
            // Clearing the whole buffer supplies the closing zero, so the text must be shorter
            // than 780 bytes.
            std::memset(buffer, 0, sizeof buffer);
            std::memcpy(buffer, text.data(), text.size());
            return zav::ZavOpenChanel(buffer, sizeof buffer);
        }
        char buffer[780];
    };

    TEST_F(ChannelTest, EmptyTextIsUndecidedAndQuestionMarkIsNotUsed)
    {
        // A working folder is configured, so the empty folder fields below show that neither an
        // empty line nor "?" takes it up.
        SetMachine("WorkingDir", root + "/work/");
        ZavChanel* channel = Open("");
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->mode, 0);
        EXPECT_EQ(channel->contractsDir, "");
        zav::ZavCloseChanel(channel);

        channel = Open("?");
        EXPECT_EQ(channel->mode, 7);
        EXPECT_EQ(channel->bvrDir, "");
        EXPECT_FALSE(PathExists(root + "/work")) << "no folder is made";
        EXPECT_TRUE(zav::ZavSetBufferInfo(channel));
        EXPECT_STREQ(buffer, "?");
        zav::ZavCloseChanel(channel);
    }

    TEST_F(ChannelTest, OwnFoldersLineIsWrittenBackIdentical)
    {
        const std::string line = "*1234-BVR:1,;" + root + "/c;" + root + "/b;" + root + "/p";
        ZavChanel* channel = Open(line);
        EXPECT_EQ(channel->mode, 2);
        EXPECT_EQ(channel->clearing, "1234-BVR:1,");
        EXPECT_EQ(channel->contractsDir, root + "/c");
        EXPECT_EQ(channel->bvrDir, root + "/b");
        EXPECT_EQ(channel->paymentsDir, root + "/p");
        EXPECT_TRUE(PathExists(root + "/b"));
        // Overwrites the old text and its zero, so the line that is read back must come from the
        // channel's fields.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_TRUE(zav::ZavSetBufferInfo(channel));
        EXPECT_EQ(std::string(buffer), line);
        zav::ZavCloseChanel(channel);
    }

    TEST_F(ChannelTest, SharedFoldersLineKeepsNoContractsFolder)
    {
        const std::string line = "5-DTA:1,;;" + root + "/b;" + root + "/p";
        ZavChanel* channel = Open(line);
        EXPECT_EQ(channel->mode, 1);
        EXPECT_TRUE(zav::ZavSetBufferInfo(channel));
        EXPECT_EQ(std::string(buffer), line);
        zav::ZavCloseChanel(channel);
    }

    TEST_F(ChannelTest, NullBufferWritesNothing)
    {
        // The size is given but there is no buffer: opening still works, and only writing back
        // fails.
        ZavChanel* channel = zav::ZavOpenChanel(nullptr, 780);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->mode, 0);
        EXPECT_FALSE(zav::ZavSetBufferInfo(channel));
        zav::ZavCloseChanel(channel);
        EXPECT_FALSE(zav::ZavSetBufferInfo(nullptr));
    }

    TEST_F(ChannelTest, LineOneByteTooLongLeavesTheBufferAlone)
    {
        char small[40];
        std::memset(small, 0, sizeof small);
        std::strcpy(small, "?");
        ZavChanel* channel = zav::ZavOpenChanel(small, sizeof small);
        channel->mode = 1;
        channel->clearing = "1-DTA:1,";
        channel->bvrDir = "/b";
        // "1-DTA:1,;;/b;" + the folder: 39 characters and the zero fit.
        channel->paymentsDir = "/" + std::string(25, 'p');
        EXPECT_TRUE(zav::ZavSetBufferInfo(channel));
        EXPECT_EQ(std::strlen(small), 39u);
        char before[sizeof small];
        std::memcpy(before, small, sizeof small);
        // One more character makes 40 plus the zero, 41 bytes for a buffer of 40. The whole array
        // is compared afterwards, so even a partly written line would show.
        channel->paymentsDir += "q";
        EXPECT_FALSE(zav::ZavSetBufferInfo(channel));
        EXPECT_EQ(std::memcmp(before, small, sizeof small), 0);
        zav::ZavCloseChanel(channel);
    }

    TEST_F(ChannelTest, FoldersCrossTheLineInWindows1252)
    {
        zav::ZavChanel channel;
        channel.mode = 2;
        channel.contractsDir = "/d\xC3\xA9j\xC3\xA0";  // "déjà" in UTF-8
        EXPECT_EQ(*zav::FormatSettingsLine(channel), "*;/d\xE9j\xE0;;");
        EXPECT_EQ(zav::SplitSettingsLine("*;/d\xE9j\xE0;;").contractsDir, channel.contractsDir);
        // A semicolon would split the folder into two fields. In the second name the euro sign
        // does have a 1252 form; the character after it is what makes the line fail.
        for (const char* folder :
             {"/a;b", "/\xE2\x82\xAC\xE4\xB8\x80"}) {  // ";", then a character without 1252 form
            channel.contractsDir = folder;
            EXPECT_FALSE(zav::FormatSettingsLine(channel)) << folder;
        }
    }

    TEST_F(ChannelTest, ContractsFolderChangesOnlyToAnAbsolutePath)
    {
        ZavChanel* channel = Open("*;" + root + "/c;;");
        // The closing slash is dropped and the buffer is rewritten at once, without a separate
        // ZavSetBufferInfo. The drive-letter path below is not absolute here and leaves the folder
        // as it was.
        EXPECT_TRUE(zav::ZavSetDirContracts(channel, root + "/other/"));
        EXPECT_EQ(channel->contractsDir, root + "/other");
        EXPECT_EQ(std::string(buffer), "*;" + root + "/other;;");
        zav::ZavSetDirContracts(channel, "C:\\Trel");
        EXPECT_EQ(channel->contractsDir, root + "/other");
        zav::ZavCloseChanel(channel);
    }

}  // namespace
}  // namespace zavtest
