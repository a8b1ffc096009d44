// The files a first posting makes hold employees' pay: they are as private
// as a new payroll file, whatever the umask, and shared with the group only
// in a folder whose new files take its group.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>

#include "dalvo32/WritePoints.h"
#include "dalvo32/tests/RunFixture.h"

namespace {

mode_t PostedModeOf(const std::string& path)
{
    struct stat st { };
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class PostingFileModesTest : public dalvo::testing::RunTest {
protected:
    // The modes of the files a first posting makes, the index lock's as
    // seen while it is held.
    std::map<std::string, mode_t> FirstPostingModes()
    {
        const std::string lock = folder + "/compta/Compta 2024.ecc.lock";
        mode_t lockMode = 0;
        dalvo::SetWritePointHook([&] {
            if (lockMode == 0)
                lockMode = PostedModeOf(lock);
        });
        const mode_t umaskBefore = umask(022);
        uint32_t last = 0;
        const uint32_t series = Post(last, "100");
        umask(umaskBefore);
        dalvo::SetWritePointHook({});
        EXPECT_EQ(series, 1u);
        std::map<std::string, mode_t> modes{{"lock", lockMode}};
        for (const char* name :
             {"Salaires 2024.ecs", "Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs", "compta/Compta 2024.ecc"})
            modes[name] = PostedModeOf(folder + "/" + name);
        return modes;
    }
};

TEST_F(PostingFileModesTest, FilesOfAFirstPostingAreAsPrivateAsAPayrollFile)
{
    for (const auto& [name, mode] : FirstPostingModes())
        EXPECT_EQ(mode, 0600u) << name;
}

TEST_F(PostingFileModesTest, AGroupSharedFolderSharesThemWithItsGroup)
{
    for (const std::string& shared : {folder, folder + "/compta"})
        ASSERT_EQ(chmod(shared.c_str(), 02770), 0);
    for (const auto& [name, mode] : FirstPostingModes())
        EXPECT_EQ(mode, 0660u) << name;
}

}  // namespace
