#include "duzazore/app/CDossierTravailState.h"

#include <gtest/gtest.h>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/shell/CAppProfile.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

using norvale::testing::TestUi;

namespace {

TEST(DossierTravailTest, BrowseStartsAtTheFieldsFolderAndOkStoresBoth)
{
    LangInitModules();
    const std::string root = norvale::testing::TestRoot();
    CDossierTravailState state(root + "/travail/", "");
    TestUi().ExpectFileChoice(root + "/ailleurs").ExpectFileChoice(std::nullopt);
    EXPECT_TRUE(state.Browse(CDossierTravailState::kBrowseWorking));
    EXPECT_EQ(state.m_workingFolder, root + "/ailleurs");
    // Cancel leaves the field as it was.
    EXPECT_FALSE(state.Browse(CDossierTravailState::kBrowseBackup));
    EXPECT_EQ(state.m_backupFolder, "");
    const auto choices = TestUi().FileChoices();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_TRUE(choices[0].folder);
    EXPECT_EQ(choices[0].initialFolder, root + "/travail/");
    EXPECT_EQ(choices[0].title, "Selectionnez le dossier de travail :");
    EXPECT_EQ(choices[1].title, "Selectionnez le dossier pour les fichiers autosave :");

    state.m_backupFolder = root + "/sauvegardes";
    state.Apply();
    EXPECT_EQ(CAppProfile::GetString(CAppProfile::kSettings, "WorkingDir"), root + "/ailleurs");
    EXPECT_EQ(GetBackupFolder(), root + "/sauvegardes/");
}

}  // namespace
