// The way a remote posting leaves (261) and the remote choice of 174, shown
// offscreen in French and German.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CRemotePostingState.h"
#include "dalvo32/DeliverySettings.h"
#include "dalvo32ui/CComptaFileDlg.h"
#include "dalvo32ui/CRemotePostingDlg.h"
#include "dalvo32ui/tests/DalvoWindowTest.h"
#include "dalvo32ui/tests/PlayingUi.h"
#include "platform/RemovableVolumes.h"
#include "platformui/QtText.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace dalvo;
using namespace dalvowindows;
using norvale::testing::TestUi;

class RemoteWindowsTest : public LanguageTest {
protected:
    void SetUp() override
    {
        LanguageTest::SetUp();
        folder = norvale::testing::TestRoot();
    }
    void TearDown() override
    {
        platform::SetUi(&TestUi());
        platform::SetRemovableVolumes({});
        LanguageTest::TearDown();
    }

    std::string folder;
};

TEST_P(RemoteWindowsTest, WayOfDeliveryEnablesWhatItNeeds)
{
    platform::SetRemovableVolumes([] { return std::vector<std::string>{"/media/CLE USB"}; });
    CRemotePostingState state;
    state.message = CDalvoContext::Get().String(1102);
    CRemotePostingDlg dialog(state);
    dialog.show();
    Shot(dialog, Name("dalvo-261"));
    auto* ok = Control<QPushButton>(dialog, platform::kOk);
    auto* drives = Control<QComboBox>(dialog, CRemotePostingState::kDrives);
    auto* edit = Control<QLineEdit>(dialog, CRemotePostingState::kFolder);
    auto* browse = Control<QPushButton>(dialog, CRemotePostingState::kBrowse);
    // No way chosen yet: nothing to fill in.
    for (QWidget* w : std::initializer_list<QWidget*>{ok, drives, edit, browse})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    Control<QRadioButton>(dialog, CRemotePostingState::kDriveMode)->click();
    EXPECT_TRUE(drives->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(ok->isEnabled());
    drives->setCurrentIndex(0);
    EXPECT_TRUE(ok->isEnabled());

    Control<QRadioButton>(dialog, CRemotePostingState::kMailMode)->click();
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(drives->isEnabled());

    Control<QRadioButton>(dialog, CRemotePostingState::kFolderMode)->click();
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(browse->isEnabled());
    EXPECT_FALSE(ok->isEnabled());
    TestUi().ExpectFileChoice(folder);
    browse->click();
    EXPECT_EQ(edit->text().toStdString(), folder);
    EXPECT_TRUE(TestUi().FileChoices().back().folder);
    edit->setText("/a//b");
    TestUi().ExpectMessage(CRemotePostingState::kBadFolder);
    ok->click();
    EXPECT_TRUE(dialog.isVisible());
    edit->setText(QString::fromStdString(folder));
    Shot(dialog, Name("dalvo-261-folder"));
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(state.mode, DeliverySettings::kFolder);
    EXPECT_EQ(state.resultPath, folder + "/");
    EXPECT_EQ(state.drive, "/media/CLE USB");
}

TEST_P(RemoteWindowsTest, NoRemovableDriveLeavesOkDisabled)
{
    platform::SetRemovableVolumes([] { return std::vector<std::string>{}; });
    CRemotePostingState state;
    state.mode = DeliverySettings::kDrive;
    state.drive = "/media/gone";
    CRemotePostingDlg dialog(state);
    dialog.show();
    EXPECT_EQ(Control<QComboBox>(dialog, CRemotePostingState::kDrives)->count(), 0);
    EXPECT_TRUE(Control<QRadioButton>(dialog, CRemotePostingState::kDriveMode)->isChecked());
    EXPECT_FALSE(Control<QPushButton>(dialog, platform::kOk)->isEnabled());
}

TEST_P(RemoteWindowsTest, RemoteBoxAsksTheWayThenThePackage)
{
    CComptaFileState state;
    state.entryDate = D(31, 1, 2024);
    state.remoteSettings = folder + "/Salaires 2024ecs";
    CComptaFileDlg dialog(state);
    dialog.show();
    auto* remote = Control<QCheckBox>(dialog, CComptaFileState::kRemote);
    ASSERT_TRUE(remote->isVisible());
    ASSERT_TRUE(remote->isEnabled());
    // The user answers in the real window of the way.
    PlayingUi ui;
    platform::SetUi(&ui);
    // "Non": the box is unticked again.
    ui.ExpectMessage(1100, platform::kNo);
    remote->click();
    EXPECT_FALSE(remote->isChecked());

    ui.ExpectMessage(1100, platform::kYes);
    ui.Plays(CRemotePostingState::kTemplate, [&](QDialog& way) {
        EXPECT_EQ(platformui::FromQt(Control<QLabel>(way, CRemotePostingState::kText)->text()),
                  CDalvoContext::Get().String(1102));
        Control<QRadioButton>(way, CRemotePostingState::kFolderMode)->click();
        Control<QLineEdit>(way, CRemotePostingState::kFolder)->setText(QString::fromStdString(folder));
        Click(way, platform::kOk);
    });
    ui.ExpectFileChoice(folder + "/Compta 2024.cc1");
    remote->click();
    EXPECT_TRUE(ui.Played());
    EXPECT_TRUE(ui.Verify());
    const platform::FileChoiceRequest request = ui.FileChoices().back();
    EXPECT_EQ(request.initialFolder, folder + "/");
    EXPECT_EQ(request.defaultExtension, "cc1");
    EXPECT_NE(request.filter.find("*.cc1"), std::string::npos);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(state.remote);
    EXPECT_EQ(state.file, folder + "/Compta 2024.cc1");
    // The way is kept for the next time.
    EXPECT_EQ(DeliverySettings::Read(folder + "/Salaires 2024ecs").mode, DeliverySettings::kFolder);

    // A question about a known file offers no remote choice.
    CComptaFileState known;
    known.message = CDalvoContext::Get().String(2009);
    CComptaFileDlg asked(known);
    asked.show();
    EXPECT_FALSE(Control<QCheckBox>(asked, CComptaFileState::kRemote)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Languages, RemoteWindowsTest, ::testing::Values('F', 'D'));

}  // namespace
