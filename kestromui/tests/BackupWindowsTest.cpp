// The dialogs of the backups and restores, shown offscreen as the user sees
// them; their rules are the states' (kestrom's tests).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>

#include "kestrom/BackupHistory.h"
#include "kestrom/CArchiveChoiceState.h"
#include "kestrom/CBackupDetailsState.h"
#include "kestrom/CBackupDlgState.h"
#include "kestrom/CProblemDescState.h"
#include "kestrom/CRestoreSourceState.h"
#include "kestrom/CRestoreTargetState.h"
#include "kestrom/CSafeSlotState.h"
#include "platform/RemovableVolumes.h"
#include "kestrom/CSendMailState.h"
#include "kestromui/CArchiveChoiceDlg.h"
#include "kestromui/CArchiveSourceDlg.h"
#include "kestromui/CBackupDetailsDlg.h"
#include "kestromui/CBackupDlg.h"
#include "platform/RemovableVolumes.h"
#include "kestromui/CProblemDescDlg.h"
#include "kestromui/CSafeSlotDlg.h"
#include "kestromui/CSendMailDlg.h"
#include "kestromui/CTargetFileDlg.h"
#include "kestromui/WindowHelpers.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::MakeTestFolder;
using norvale::testing::TestUi;

void Shot(QWidget& window, const char* name)
{
    window.show();
    QApplication::processEvents();
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

template <class T> T* Control(QWidget& dialog, int id)
{
    return qobject_cast<T*>(FindControl(&dialog, id));
}

bool Checked(QWidget& dialog, int id)
{
    return Control<QAbstractButton>(dialog, id)->isChecked();
}

bool Enabled(QWidget& dialog, int id)
{
    return FindControl(&dialog, id)->isEnabled();
}

CBackupDlgState BackupState(const std::string& folder, int slotCount)
{
    CBackupDlgState state;
    state.m_archivePath = folder + "payroll.sk1";
    state.m_extension = ".sk1";
    state.m_comment = "Sauvegarde du fichier payroll.sal6";
    state.m_dateText = "14.12.2026";
    state.m_list = "%1.sal6|%1.ecs/n";
    state.m_baseName = "payroll";
    state.m_sizes = {20480, -1};
    state.m_sourceFolder = folder;
    state.m_slots = slotCount;
    return state;
}

// Without a history the backup goes onto the removable medium mounted (the
// other path without one); with a history, to the place used last.
TEST(BackupWindowsTest, BackupDialogOpensOnTheRemovableMediumWithoutHistoryAndOnOtherWithIt)
{
    const std::string folder = MakeTestFolder("backupdlg") + "/";
    platform::SetRemovableVolumes([] { return std::vector<std::string>(); });
    CBackupDlgState bare = BackupState(folder, 3);
    bare.Init();
    CBackupDlg none(bare);
    EXPECT_FALSE(Enabled(none, CBackupDlgState::kFloppy));
    EXPECT_FALSE(Enabled(none, CBackupDlgState::kVolumes));
    EXPECT_TRUE(Checked(none, CBackupDlgState::kOther));

    platform::SetRemovableVolumes([] {
        return std::vector<std::string>{"/media/anne/CLE", "/media/anne/SD"};
    });
    CBackupDlgState fresh = BackupState(folder, 3);
    fresh.Init();
    CBackupDlg first(fresh);
    Shot(first, "backup-4096-first");
    EXPECT_TRUE(Checked(first, CBackupDlgState::kFloppy));
    EXPECT_EQ(Control<QComboBox>(first, CBackupDlgState::kVolumes)->count(), 2);
    EXPECT_EQ(Control<QComboBox>(first, CBackupDlgState::kVolumes)->currentText(), "/media/anne/CLE");
    EXPECT_FALSE(Enabled(first, CBackupDlgState::kDestinations));
    EXPECT_FALSE(Enabled(first, CBackupDlgState::kBrowse));
    EXPECT_FALSE(Control<QCheckBox>(first, CBackupDlgState::kKeepPath)->isVisible());
    Control<QComboBox>(first, CBackupDlgState::kVolumes)->setCurrentIndex(1);
    first.accept();
    EXPECT_EQ(fresh.m_volume, "/media/anne/SD");
    platform::SetRemovableVolumes(nullptr);

    WriteBackupHistory(fresh.m_archivePath, "/media/cle/payroll.sk1");
    SetBackupKeptPath("/bureau/2023/", fresh.m_archivePath, "Paie 2023.sal6");
    CBackupDlgState used = BackupState(folder, 3);
    used.Init();
    CBackupDlg second(used);
    Shot(second, "backup-4096-history");
    EXPECT_TRUE(Checked(second, CBackupDlgState::kOther));
    EXPECT_TRUE(Enabled(second, CBackupDlgState::kDestinations));
    EXPECT_EQ(Control<QComboBox>(second, CBackupDlgState::kDestinations)->currentText(),
              "/media/cle/payroll.sk1");
    EXPECT_TRUE(Control<QCheckBox>(second, CBackupDlgState::kKeepPath)->isChecked());
    EXPECT_TRUE(FindControl(&second, CBackupDlgState::kKeptPath)->isVisible());
    EXPECT_EQ(Control<QLineEdit>(second, CBackupDlgState::kComment)->text(),
              "Sauvegarde du fichier Paie 2023.sal6");
    QTest::mouseClick(Control<QPushButton>(second, platform::kOk), Qt::LeftButton);
    EXPECT_EQ(second.result(), QDialog::Accepted);
    EXPECT_EQ(used.m_archivePath, "/media/cle/payroll.sk1");
    EXPECT_EQ(used.m_sourceFolder, "/bureau/2023/");
    EXPECT_EQ(used.m_baseName, "Paie 2023");
}

TEST(BackupWindowsTest, BackupDialogWithoutSlotsAndItsBrowseButton)
{
    const std::string folder = MakeTestFolder("backupslots") + "/";
    CBackupDlgState state = BackupState(folder, 0);
    state.m_kind = 2;
    state.Init();
    CBackupDlg dialog(state);
    Shot(dialog, "backup-4096-noslot");
    EXPECT_TRUE(Checked(dialog, CBackupDlgState::kMail));
    EXPECT_FALSE(Enabled(dialog, CBackupDlgState::kSafe));

    Control<QAbstractButton>(dialog, CBackupDlgState::kOther)->click();
    EXPECT_TRUE(Enabled(dialog, CBackupDlgState::kBrowse));
    TestUi().ExpectFileChoice(std::string("/media/Copie.sk1"));
    QTest::mouseClick(Control<QPushButton>(dialog, CBackupDlgState::kBrowse), Qt::LeftButton);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Control<QComboBox>(dialog, CBackupDlgState::kDestinations)->itemText(0), "/media/Copie.sk1");
    EXPECT_EQ(state.m_archivePath, "/media/Copie.sk1");
    EXPECT_EQ(state.m_kind, 3);
}

TEST(BackupWindowsTest, DetailsListTheFiles)
{
    CBackupDetailsState details;
    details.m_sourceFolder = "/home/paie/";
    details.m_list = "%1.sal6|%1.ecs/n|vide.txt";
    details.m_baseName = "payroll";
    details.m_sizes = {20480, -1, 0};
    CBackupDetailsDlg dialog(details);
    Shot(dialog, "backup-4099");
    auto* files = Control<QListWidget>(dialog, CBackupDetailsState::kFiles);
    ASSERT_EQ(files->count(), 3);
    EXPECT_EQ(files->item(1)->text(), "payroll.ecs   (fichier manquant)");
    EXPECT_TRUE(Control<QLineEdit>(dialog, CBackupDetailsState::kFolder)->isReadOnly());
}

TEST(BackupWindowsTest, RestoreSourceAndArchiveChoice)
{
    // Without a medium mounted the typed or browsed archive is the source;
    // with one, the archive's proposed name on the medium chosen.
    const std::string proposed = MakeTestFolder("restoresource") + "/payroll.sk1";
    platform::SetRemovableVolumes([] { return std::vector<std::string>(); });
    CRestoreSourceState bare;
    bare.m_archivePath = proposed;
    bare.m_extension = ".sk1";
    bare.Init();
    CArchiveSourceDlg none(bare);
    EXPECT_FALSE(Enabled(none, CRestoreSourceState::kFloppyA));
    EXPECT_FALSE(Enabled(none, CRestoreSourceState::kVolumes));
    EXPECT_TRUE(Checked(none, CRestoreSourceState::kOther));

    platform::SetRemovableVolumes([] {
        return std::vector<std::string>{"/media/anne/CLE", "/media/anne/SD"};
    });
    CRestoreSourceState source;
    source.m_archivePath = proposed;
    source.m_extension = ".sk1";
    source.Init();
    CArchiveSourceDlg dialog(source);
    Shot(dialog, "restore-4097");
    platform::SetRemovableVolumes(nullptr);
    EXPECT_TRUE(Checked(dialog, CRestoreSourceState::kFloppyA));
    EXPECT_FALSE(FindControl(&dialog, CRestoreSourceState::kFloppyB)->isVisible());
    EXPECT_FALSE(Enabled(dialog, CRestoreSourceState::kArchives));
    Control<QComboBox>(dialog, CRestoreSourceState::kVolumes)->setCurrentIndex(1);
    dialog.accept();
    EXPECT_EQ(source.m_archivePath, "/media/anne/SD/payroll.sk1");

    CArchiveChoiceState choice;
    choice.m_entries = {"payroll.sk1 02/12/2026 17:04:11", "Autosave0.sk1 14/12/2026 09:15:00"};
    choice.Init();
    CArchiveChoiceDlg chooser(choice, CArchiveChoiceState::kFolderTemplate);
    Shot(chooser, "restore-4202");
    Control<QListWidget>(chooser, CArchiveChoiceState::kArchives)->setCurrentRow(1);
    chooser.accept();
    EXPECT_EQ(choice.m_entries.at(size_t(choice.m_selected)), "payroll.sk1 02/12/2026 17:04:11");
}

TEST(BackupWindowsTest, TargetDialogShowsItsListAfterTheFirstPaintAndWaitsForConsent)
{
    const std::string folder = MakeTestFolder("restoretarget") + "/";
    norvale::testing::WriteFileBytes(folder + "payroll.sal6", "current");
    CRestoreTargetState target;
    target.m_archivePath = "/media/cle/payroll.sk1";
    target.m_target = folder + "payroll.sal6";
    target.m_backupFrom = folder + "payroll.sal6";
    target.m_comment = "Sauvegarde du fichier payroll.sal6";
    target.m_dateText = "02.12.2026";
    target.m_namesList = "%1.sal6";
    target.m_sourceFolder = folder;
    target.Init();
    CTargetFileDlg dialog(target, CRestoreTargetState::kKnownArchiveTemplate);
    dialog.show();
    dialog.FirstPaint();
    Shot(dialog, "restore-4200");
    EXPECT_TRUE(FindControl(&dialog, CRestoreTargetState::kTargets)->isVisible());
    EXPECT_EQ(Control<QLabel>(dialog, CRestoreTargetState::kProduct)->text(),
              "Pour le logiciel Tobrin-salaires");
    TestUi().ExpectMessage(40111, platform::kNo);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());  // refused: the dialog stays
    TestUi().ExpectMessage(40111, platform::kYes);
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(TestUi().Verify());
}

TEST(BackupWindowsTest, MailDialogAcceptsOnlyACorrespondent)
{
    CSendMailState mail;
    mail.m_company = "Dupont, Fils SA";
    mail.Init();
    CSendMailDlg dialog(mail);
    Shot(dialog, "mail-105");
    auto* ok = Control<QPushButton>(dialog, platform::kOk);
    EXPECT_FALSE(ok->isEnabled());
    auto* correspondents = Control<QComboBox>(dialog, CSendMailState::kCorrespondents);
    EXPECT_TRUE(correspondents->itemIcon(1).isNull());
    EXPECT_FALSE(correspondents->itemIcon(2).isNull());
    correspondents->setCurrentIndex(3);
    EXPECT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(mail.m_correspondent, 3);
    EXPECT_EQ(mail.m_company, "Dupont, Fils SA");

    CProblemDescState problem;
    problem.m_correspondent = 3;
    CProblemDescDlg description(problem);
    Shot(description, "mail-4205");
}

TEST(BackupWindowsTest, SlotDialogWarnsOnlyForAnOccupiedSlot)
{
    CSafeSlotState safe;
    safe.m_slotCount = 12;
    safe.m_file = "/home/paie/payroll.sal6";
    for (int i = 1; i <= 12; ++i)
        safe.m_lines.push_back((i < 10 ? " " : "") + std::to_string(i) + ": " +
                               (i == 1 ? "societe.sal6" : "< libre >"));
    safe.m_chosen = 1;
    CSafeSlotDlg dialog(safe);
    Shot(dialog, "safe-4204-free");
    EXPECT_FALSE(FindControl(&dialog, CSafeSlotState::kWarning)->isVisible());
    Control<QListWidget>(dialog, CSafeSlotState::kSlots)->setCurrentRow(0);
    EXPECT_TRUE(FindControl(&dialog, CSafeSlotState::kWarning)->isVisible());
    Shot(dialog, "safe-4204-occupied");
    dialog.accept();
    EXPECT_EQ(safe.m_chosen, 0);
}

}  // namespace
