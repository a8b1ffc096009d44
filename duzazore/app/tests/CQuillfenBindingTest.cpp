// The program's binding of the suite's open-document library: the library
// found or not, of the right interface or not, and a choice through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "duzazore/app/CQuillfenBinding.h"
#include "duzazore/core/CLangState.h"
#include "platform/Registry.h"
#include "platform/ScriptedUi.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

class QuillfenBindingTest : public ::testing::Test {
protected:
    void SetUp() override { LangInitModules(); }
    void TearDown() override { CQuillfenBinding::Get().SetFolder(std::string()); }
};

TEST_F(QuillfenBindingTest, AMissingOrOlderLibraryIsToldAndRefused)
{
    const struct {
        std::string folder;
        int message;
    } cases[] = {
        {norvale::testing::MakeTestFolder("empty"), 41214},
        {QUILLFEN_STANDIN_DIR, 41215},
    };
    for (const auto& c : cases) {
        CQuillfenBinding::Get().SetFolder(c.folder);
        TestUi().ExpectMessage(c.message);
        EXPECT_FALSE(CQuillfenBinding::Get().CheckOpenDialogLibrary(41214, 41215)) << c.folder;
        EXPECT_EQ(CQuillfenBinding::Get().Open('F', 0, "", 2025).result, 0);
    }
    // The text names the library's file.
    EXPECT_NE(LangString(41214).find("libquillfen.so"), std::string::npos);
}

TEST_F(QuillfenBindingTest, TheProgramFoldersLibraryChoosesASuiteDocument)
{
    EXPECT_TRUE(CQuillfenBinding::Get().CheckOpenDialogLibrary(41214, 41215));
    const std::string folder = norvale::testing::MakeTestFolder("suite") + "/";
    const char* setup = "SOFTWARE\\Norvale\\Tobrin Vavizor ED\\Setup";
    platform::Registry::CreateKey(platform::RegRoot::LocalMachine, setup);
    platform::Registry::SetString(platform::RegRoot::LocalMachine, setup, "WorkingDir", folder);
    std::ofstream(folder + "Rozizuze 2024.sal6-vk") << "x";
    // The German list of the suite's payroll documents: OK on the year proposed.
    TestUi().ExpectDialog(0x40000 + 130, platform::kOk);
    const auto choice = CQuillfenBinding::Get().Open('D', 0, folder + "Rozizuze 2024.sal6-vk", 2025);
    EXPECT_EQ(choice.result, 1);
    EXPECT_EQ(choice.action, CQuillfenBinding::kExisting);
    EXPECT_EQ(choice.path, folder + "Rozizuze 2024.sal6-vk");
    EXPECT_EQ(choice.year, 2024);
}

}  // namespace
