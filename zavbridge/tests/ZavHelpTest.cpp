#include "zavbridge/ZavHelp.h"

#include <filesystem>

#include "zavbridge/tests/ZavFixture.h"

namespace zavtest {
namespace {

    class HelpTest : public ZavTest { };

    TEST_F(HelpTest, PagesOfTheProductsHelpFolderOrOfTheBookOpenByTopic)
    {
        EXPECT_EQ(zav::ZavTestHelpFile(), 1) << "the double's build installs its help";
        norvale::testing::TestUi().ExpectHelp("/trel/full/help/opae-dta.htm");
        zav::ZavOpenHelpFile("opae-dta");
        // Without the product's help, the program's book beside the programs.
        const std::string bare = norvale::testing::MakeTestFolder("bare");
        SetMachine("InstallDir", bare + "/");
        EXPECT_EQ(zav::ZavTestHelpFile(), 1);
        norvale::testing::TestUi().ExpectHelp("/resources/salaires/help/fr/help/bvr.htm");
        zav::ZavOpenHelpFile("bvr");
        std::filesystem::create_directory(bare + "/help");
        norvale::testing::TestUi().ExpectHelp(bare + "/help/contrats.htm");
        zav::ZavOpenHelpFile("contrats");
        zav::ZavOpenHelpFile("../contrats");
        EXPECT_EQ(norvale::testing::TestUi().HelpPages().size(), 3u);
    }

}  // namespace
}  // namespace zavtest
