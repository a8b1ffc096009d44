// An automatic backup is read from the safe save's working copies; it is
// never readable by more users than the payroll file it copies, even in a
// folder shared by group, where a new backup would otherwise be the group's.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "kestrom/BackupSave.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"

namespace {

using norvale::testing::MakeTestFolder;
using norvale::testing::WriteFileBytes;

mode_t BackupModeOf(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(BackupModesTest, AnAutomaticBackupIsNeverMoreReadableThanTheFileItCopies)
{
    const std::string shared = MakeTestFolder("shared") + "/";
    const std::string work = MakeTestFolder("work") + "/";
    ASSERT_EQ(chmod(shared.c_str(), 02770), 0);
    const std::string document = shared + "payroll.sal6";
    const std::string generation = shared + "payroll.sav/Autosave0.sk1";
    WriteFileBytes(work + "payroll.sal6", "working copy");
    ASSERT_EQ(chmod((work + "payroll.sal6").c_str(), 0644), 0);
    WriteFileBytes(document, "saved");
    const mode_t umaskBefore = umask(022);
    struct Case {
        const char* name;
        const std::string& readFolder;
        const char* documentFolder;
        mode_t document;
        bool writtenAgain;
        mode_t backup;
    } cases[] = {
        {"shared with the group", work, shared.c_str(), 0660, false, 0660},
        {"made private, generation 0 written again", work, shared.c_str(), 0600, true, 0600},
        {"private, a new generation", work, shared.c_str(), 0600, false, 0600},
        {"read where it is kept", shared, nullptr, 0640, false, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.writtenAgain)
            std::remove(generation.c_str());
        ASSERT_EQ(chmod(document.c_str(), c.document), 0);
        ASSERT_EQ(AutoSaveBackup(document.c_str(), "payroll|%1.sal6/i", c.readFolder.c_str(), nullptr,
                                 c.documentFolder),
                  1);
        EXPECT_EQ(BackupModeOf(generation), c.backup);
    }
    umask(umaskBefore);
}

// The folder of the automatic backups in a folder shared by group is the
// group's as the payroll files are: another clerk of the group saves the next
// generation there. One made before without the group's write gets it at its
// owner's next save, unless it belongs to another group; elsewhere the folder
// keeps the default permissions.
TEST(BackupModesTest, TheBackupFolderInAFolderSharedByGroupIsTheGroups)
{
    const std::string work = MakeTestFolder("work-group") + "/";
    WriteFileBytes(work + "payroll.sal6", "working copy");
    const mode_t umaskBefore = umask(022);
    const auto save = [&](const std::string& folder) {
        WriteFileBytes(folder + "payroll.sal6", "saved");
        EXPECT_EQ(AutoSaveBackup((folder + "payroll.sal6").c_str(), "payroll|%1.sal6/i", work.c_str(),
                                 nullptr, folder.c_str()),
                  1);
        return BackupModeOf(folder + "payroll.sav");
    };
    for (const mode_t mask : {022, 077}) {
        SCOPED_TRACE(mask);
        umask(mask);
        const std::string shared = MakeTestFolder("group") + "/";
        const std::string own = MakeTestFolder("own") + "/";
        ASSERT_EQ(chmod(shared.c_str(), 02770), 0);
        EXPECT_EQ(save(shared), mode_t((0777 & ~mask) | 02070));
        ASSERT_EQ(chmod((shared + "payroll.sav").c_str(), 0755), 0);
        EXPECT_EQ(save(shared), mode_t(02775));
        EXPECT_EQ(save(own), mode_t(0777 & ~mask));
    }
    // Its owner in several groups (here the superuser) made it of another.
    const std::string shared = MakeTestFolder("group-other") + "/";
    ASSERT_EQ(chmod(shared.c_str(), 02770), 0);
    ASSERT_EQ(mkdir((shared + "payroll.sav").c_str(), 0755), 0);
    struct stat folder { };
    ASSERT_EQ(stat(shared.c_str(), &folder), 0);
    if (chown((shared + "payroll.sav").c_str(), uid_t(-1), folder.st_gid + 1) == 0 &&
        chmod((shared + "payroll.sav").c_str(), 0755) == 0) {
        EXPECT_EQ(save(shared), mode_t(0755));
    }
    umask(umaskBefore);
}

}  // namespace
