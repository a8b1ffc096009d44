#include "zavbridge/ZavHelp.h"

#include <filesystem>

#include "zavbridge/tests/ZavFixture.h"

namespace zavtest {
namespace {

    class HelpTest : public ZavTest { };

    TEST_F(HelpTest, PagesOfTheHelpFolderOpenByTopic)
    {
        EXPECT_EQ(zav::ZavTestHelpFile(), 1) << "the double's build installs its help";
        norvale::testing::TestUi().ExpectHelp("/trel/full/help/opae-dta.htm");
        zav::ZavOpenHelpFile("opae-dta");
        const std::string bare = norvale::testing::MakeTestFolder("bare");
        SetMachine("InstallDir", bare + "/");
        EXPECT_EQ(zav::ZavTestHelpFile(), 0);
        zav::ZavOpenHelpFile("bvr");
        std::filesystem::create_directory(bare + "/help");
        EXPECT_EQ(zav::ZavTestHelpFile(), 1);
        SetMachine("InstallDir", "help");
        EXPECT_EQ(zav::ZavTestHelpFile(), 0);
        EXPECT_TRUE(norvale::testing::TestUi().HelpPages().size() == 1);
    }

}  // namespace
}  // namespace zavtest
