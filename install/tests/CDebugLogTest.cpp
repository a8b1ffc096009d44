#include "install/CDebugLog.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/SpecialFolders.h"
#include "testsupport/TestFiles.h"

namespace {

TEST(CDebugLogTest, NewPrivateFileInThePrivateFolder)
{
    CDebugLog closed;
    closed.Write("nothing");
    EXPECT_FALSE(closed.IsOpen());

    CDebugLog a, b;
    ASSERT_TRUE(a.OpenNew(platform::PrivateTempFolder()));
    ASSERT_TRUE(b.OpenNew(platform::PrivateTempFolder()));
    EXPECT_NE(a.Path(), b.Path());
    std::vector<std::string> lines = {"Source Path = \"/media/setup/\"\n", "Diskette\n"};
    a.WriteAll(lines);
    EXPECT_TRUE(lines.empty());
    a.Write("end\n");
    EXPECT_EQ(norvale::testing::ReadFileBytes(a.Path()), "Source Path = \"/media/setup/\"\nDiskette\nend\n");
    struct stat st { };
    ASSERT_EQ(stat(a.Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(CDebugLog().OpenNew("/no/such/folder"));
}

}  // namespace
