#include "duzazore/shell/CDirScan.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <set>

#include "testsupport/TestRoot.h"

namespace {

std::set<std::string> Scan(const std::string& pattern, int& first)
{
    CDirScan scan;
    std::set<std::string> names;
    first = scan.FindFirst(pattern);
    CDirScan::Entry entry;
    while (first == 0 && scan.FindNext(entry) == 0)
        names.insert(entry.name);
    return names;
}

TEST(DirScanTest, HandsOutEveryMatchOnceThenEnds)
{
    const std::string folder = norvale::testing::TestRoot() + "/scan";
    std::filesystem::create_directories(folder + "/sous");
    for (const char* name : {"a.sal6", "b.sal6", "c.txt", ".cache.sal6"})
        std::ofstream(folder + "/" + name) << "x";
    int first = -1;
    EXPECT_EQ(Scan(folder + "/*.sal6", first), (std::set<std::string>{"a.sal6", "b.sal6", ".cache.sal6"}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(Scan(folder + "/*.*", first).size(), 5u);
    EXPECT_TRUE(Scan(folder + "/*.pdf", first).empty());
    EXPECT_EQ(first, ENOENT);
    Scan(folder + "/absent/*", first);
    EXPECT_EQ(first, ENOENT);

    CDirScan scan;
    ASSERT_EQ(scan.FindFirst(folder + "/sous"), 0);
    CDirScan::Entry entry;
    ASSERT_EQ(scan.FindNext(entry), 0);
    EXPECT_TRUE(entry.folder);
    EXPECT_GT(entry.writeTime, 0);
    EXPECT_EQ(scan.FindNext(entry), ENOENT);
    EXPECT_EQ(scan.FindNext(entry), ENOENT);
}

}  // namespace
