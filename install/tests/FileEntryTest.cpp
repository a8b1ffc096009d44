#include <gtest/gtest.h>

#include "install/CInstallContext.h"
#include "install/CUninstallLog.h"
#include "install/UninstallRecords.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"

namespace {

TEST(FileEntryTest, SourcesAndDestinationsInSlashForm)
{
    CInstallContext context(platform::InstallScope::PerUser);
    context.dstPath = "/opt/App";
    context.srcPath = "/media/set/32/";
    const std::string common = context.CommonFilesFolder();
    struct Case {
        const char* entry;
        std::string source, destination;
        int attributes;
        int64_t size;
    } cases[] = {
        {"bin\\prog,,V,R,12", "/media/set/32/bin/prog", "/opt/App/prog", 1, 12},
        {"\\beside.txt,doc\\", "/media/set/32/../beside.txt", "/opt/App/doc/beside.txt", 0, 0},
        {"a.so,Lib\\,C,HS,-4", "/media/set/32/a.so", common + "/Lib/a.so", 6, 0},
        {"a.txt,%DSTPATH%renamed.txt", "/media/set/32/a.txt", "/opt/App/renamed.txt", 0, 0},
        {"a.txt,/etc/x/", "/media/set/32/a.txt", "/etc/x/a.txt", 0, 0},
    };
    for (const Case& c : cases) {
        const CFileEntry e = context.ParseFileEntry(c.entry);
        EXPECT_EQ(e.source, c.source) << c.entry;
        EXPECT_EQ(e.destination, c.destination) << c.entry;
        EXPECT_EQ(e.attributes, c.attributes) << c.entry;
        EXPECT_EQ(e.size, c.size) << c.entry;
    }
    context.srcPath = "/media/set/";
    EXPECT_EQ(context.ParseFileEntry("\\beside.txt").source, "/media/set/beside.txt");
    EXPECT_TRUE(context.ParseFileEntry("#2").diskMarker);
    EXPECT_EQ(context.ParseFileEntry("x,,L").destFolder, "/opt/App");
}

TEST(FileEntryTest, ExamplesLinkIsRecordedOnlyWhenMade)
{
    CInstallContext context(platform::InstallScope::PerUser);
    context.dstPath = norvale::testing::MakeTestFolder("App");
    context.wrkPath = "/home/u/Documents/Salaires";
    context.script.List(kFiles) = {"ex.sal6,,LN"};
    std::string path;
    {
        CUninstallLog log("INSTALL.LOG", context.dstPath);
        path = log.Path();
        context.WriteUninstallInfo(log);
    }
    const std::vector<LogRecord> records = ParseUninstallLog(norvale::testing::ReadFileBytes(path));
    int deletes = 0;
    for (const LogRecord& r : records) {
        deletes += r.kind == 'D';
        EXPECT_EQ(r.text.find("/home/u/Documents"), std::string::npos) << r.text;
    }
    EXPECT_EQ(deletes, 2);  // the log and the file
}

}  // namespace
