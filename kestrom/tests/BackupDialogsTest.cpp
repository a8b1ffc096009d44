// The rules of the backup and restore dialogs, the destination side file,
// and the deliveries by e-mail and to the encrypted archive.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "kestrom/BackupDelivery.h"
#include "kestrom/BackupHistory.h"
#include "kestrom/BackupSave.h"
#include "kestrom/CBackupDetailsState.h"
#include "kestrom/CBackupDlgState.h"
#include "kestrom/CBackupRestore.h"
#include "kestrom/CBackupWriter.h"
#include "kestrom/CProblemDescState.h"
#include "kestrom/CRestoreSourceState.h"
#include "kestrom/CRestoreTargetState.h"
#include "kestrom/CSafeSlotState.h"
#include "kestrom/CSendMailState.h"
#include "platform/Registry.h"
#include "platform/RemovableVolumes.h"
#include "platform/SharedFile.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::MakeTestFolder;
using norvale::testing::PathExists;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;
using platform::Registry;
using platform::RegRoot;

// The per-user slot key lies beneath the sender key, while the archive program and the payroll
// setup are looked up machine-wide. A key added here must be cleared in SetUp as well, unless it
// lies under one already deleted there.
constexpr const char* kSender = "Software\\Norvale\\NvBackup";
constexpr const char* kSlots = "Software\\Norvale\\NvBackup\\Ombrive";
constexpr const char* kSafe = "Software\\Norvale\\Ombrive";
constexpr const char* kPayrollSetup = "Software\\Norvale\\Tobrin Rozizuze\\Setup";

// Gives each test empty registry keys and its own folder. The dialogs, the slot list and the
// sender's texts all read the registry, so a value left by one test would change the choices the
// next one sees.
class BackupDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Deleting this tree takes the slot key with it, so SlotNum and the FileSlot values need
        // no deletion of their own.
        Registry::DeleteTree(RegRoot::CurrentUser, kSender);
        Registry::DeleteTree(RegRoot::LocalMachine, kSafe);
        Registry::DeleteTree(RegRoot::LocalMachine, kPayrollSetup);
        m_dir = MakeTestFolder("dialogs") + "/";
        m_archive = m_dir + "payroll.sk1";
    }

    // Makes the encrypted archive available with the given number of slots. Two things are set up:
    // an executable file whose quoted path is in the machine's registry, and a slot count in the
    // user's. Tests that leave this out see the dialog without that choice.
    void InstallSafe(int slots)
    {
        const std::string program = m_dir + "ombrive";
        WriteFileBytes(program, "#!/bin/sh\nexit 0\n");
        chmod(program.c_str(), 0755);
        Registry::CreateKey(RegRoot::LocalMachine, kSafe);
        // The quotes belong to the stored value and must not reach the command line: the slot test
        // expects the bare path as the first argument.
        Registry::SetString(RegRoot::LocalMachine, kSafe, "Path", "\"" + program + "\"");
        Registry::CreateKey(RegRoot::CurrentUser, kSlots);
        Registry::SetString(RegRoot::CurrentUser, kSlots, "SlotNum", std::to_string(slots));
    }

    // Ends with a slash, so that names are appended directly and the value can serve as a source
    // folder.
    std::string m_dir;
    // A path only: SetUp writes no file there, and the side file's name is derived from it.
    std::string m_archive;
};

TEST_F(BackupDialogsTest, SideFileKeepsEachDestinationOnceBelowAPinnedOne)
{
    EXPECT_EQ(BackupHistoryPath("/d/x.sk1"), "/d/x.skk");
    // Both outputs start with a value, so the checks after the read prove that a missing side file
    // empties them instead of leaving them as they were.
    std::string kept = "unchanged";
    std::vector<std::string> history{"unchanged"};
    ReadBackupHistory(m_archive, kept, history);  // no side file yet
    EXPECT_EQ(kept, "");
    EXPECT_TRUE(history.empty());

    // The second "/a.sk1" moves the existing entry back to the top: the list goes from a, to b a,
    // to a b, and never holds three entries.
    WriteBackupHistory(m_archive, "/a.sk1");
    WriteBackupHistory(m_archive, "/b.sk1");
    WriteBackupHistory(m_archive, "/a.sk1");
    ReadBackupHistory(m_archive, kept, history);
    EXPECT_EQ(history, (std::vector<std::string>{"/a.sk1", "/b.sk1"}));

    // The first line is the kept path, the others are destinations, and a leading '*' pins one.
    // The line ends are mixed on purpose. With "/c.sk1" the order becomes pinned, c, a; writing
    // "/a.sk1" again gives pinned, a, c, so new entries go below the pin.
    WriteFileBytes(BackupHistoryPath(m_archive), "/old/Paie.sal6\r\n*/pinned.sk1\r\n/a.sk1\n");
    WriteBackupHistory(m_archive, "/c.sk1");
    WriteBackupHistory(m_archive, "/a.sk1");
    ReadBackupHistory(m_archive, kept, history);
    EXPECT_EQ(kept, "/old/Paie.sal6");
    EXPECT_EQ(history, (std::vector<std::string>{"*/pinned.sk1", "/a.sk1", "/c.sk1"}));
    EXPECT_EQ(WithoutPin(history.front()), "/pinned.sk1");

    // Replaces the first line only: folder and name are joined into "/new/Paie.sal6" and the three
    // destinations stay in their order.
    SetBackupKeptPath("/new/", m_archive, "Paie.sal6");
    ReadBackupHistory(m_archive, kept, history);
    EXPECT_EQ(kept, "/new/Paie.sal6");
    EXPECT_EQ(history.size(), 3u);
    EXPECT_EQ(ReadFileBytes(BackupHistoryPath(m_archive)),
              "/new/Paie.sal6\r\n*/pinned.sk1\r\n/a.sk1\r\n/c.sk1\r\n");
}

TEST_F(BackupDialogsTest, BackupDialogOpensOnTheChoiceTheHistoryAndSlotsAllow)
{
    CBackupDlgState state;
    state.m_archivePath = m_archive;
    // Asks for the encrypted archive although no slot is registered, so that Init has to fall back
    // to a choice that can be carried out.
    state.m_kind = CBackupWriter::kEncryptedArchive;
    state.Init();  // no slot: e-mail instead
    EXPECT_EQ(state.m_kind, CBackupWriter::kMail);
    EXPECT_FALSE(state.SafeEnabled());
    EXPECT_FALSE(state.OtherEnabled());
    // With neither a history nor a working folder, the archive's own path is the single proposal.
    EXPECT_EQ(state.m_destinations, std::vector<std::string>{m_archive});

    Registry::CreateKey(RegRoot::LocalMachine, kPayrollSetup);
    // The working folder contributes a proposal made of the folder and the archive's own file
    // name: "/Salaires/payroll.sk1".
    Registry::SetString(RegRoot::LocalMachine, kPayrollSetup, "WorkingDir", "/Salaires");
    WriteBackupHistory(m_archive, "/usb/PAYROLL.SK1");
    WriteBackupHistory(m_archive, "/usb/payroll.sk1");  // the same path in another case: listed once
    WriteBackupHistory(m_archive, "/last/payroll.sk1");
    CBackupDlgState other;
    other.m_archivePath = m_archive;
    other.Init();
    EXPECT_EQ(other.m_kind, CBackupWriter::kChosenFile);
    EXPECT_TRUE(other.OtherEnabled());
    EXPECT_EQ(other.m_destination, "/last/payroll.sk1");
    // The order is the latest destination, the working folder, the archive itself, then the older
    // history. Of the two spellings under "/usb" the one written later is shown.
    EXPECT_EQ(other.m_destinations, (std::vector<std::string>{"/last/payroll.sk1", "/Salaires/payroll.sk1",
                                                              m_archive, "/usb/payroll.sk1"}));
    EXPECT_FALSE(other.m_keepPath);
}

TEST_F(BackupDialogsTest, KeptPathGivesTheRecordedFolderAndName)
{
    // Records where the document came from before the dialog opens. Init finds it, ticks the kept
    // path and takes the name for the comment.
    SetBackupKeptPath("/bureau/2023/", m_archive, "Paie 2023.sal6");
    CBackupDlgState state;
    state.m_archivePath = m_archive;
    state.m_extension = ".sk1";
    state.m_sourceFolder = m_dir;
    state.m_baseName = "payroll";
    state.Init();
    EXPECT_TRUE(state.m_keepPath);
    EXPECT_EQ(state.m_comment, "Sauvegarde du fichier Paie 2023.sal6");
    // With the kept path ticked, Ok puts the recorded folder and name in place of the dialog's
    // own. "Paie 2023.sal6" loses its extension to become the base name, and the archive's path
    // does not change.
    state.Ok();
    EXPECT_EQ(state.m_archivePath, m_archive);
    EXPECT_EQ(state.m_sourceFolder, "/bureau/2023/");
    EXPECT_EQ(state.m_baseName, "Paie 2023");

    // "Parcourir..." puts the chosen file on top and ends the dialog.
    TestUi().ExpectFileChoice(std::string("/usb/Copie.sk1"));
    ASSERT_TRUE(state.Browse());
    EXPECT_EQ(state.m_destinations.front(), "/usb/Copie.sk1");
    EXPECT_EQ(state.m_kind, CBackupWriter::kChosenFile);
    const platform::FileChoiceRequest request = TestUi().FileChoices().at(0);
    EXPECT_TRUE(request.save);
    // The filter is built from m_extension, which this test set by hand before Init.
    EXPECT_EQ(request.filter, "Sauvegarde (*.sk1)|*.sk1||");
    // An empty answer is a cancelled file choice: Browse returns false and the destination chosen
    // before it stays.
    TestUi().ExpectFileChoice(std::nullopt);
    EXPECT_FALSE(state.Browse());
    EXPECT_EQ(state.m_destination, "/usb/Copie.sk1");
}

TEST_F(BackupDialogsTest, DetailsListSizesAndMissingFiles)
{
    CBackupDetailsState details;
    // "%1" stands for the base name, and the "/n" suffix must not show in the lines.
    details.m_list = "%1.sal6|%1.ecs/n|%1.ecc/n|vide.txt|%1.txt";
    details.m_baseName = "paie";
    // The sizes go with the items by position. 1234 is shown in brackets and -1 reads as a missing
    // file, while 0 gives the bare name, just as an item without any size does.
    details.m_sizes = {1234, -1, 0};  // the last two items lie beyond the sizes
    EXPECT_EQ(details.Lines(),
              (std::vector<std::string>{"paie.sal6   (1234)", "paie.ecs   (fichier manquant)", "paie.ecc",
                                        "vide.txt", "paie.txt"}));
}

TEST_F(BackupDialogsTest, ArchiveListLeavesAutomaticBackupsOut)
{
    // Two of these names must remain. The others fail on one point each: the automatic prefix in
    // either case, another extension, a leading dot. The folder created next has the right
    // extension but is no file.
    for (const char* name :
         {"payroll.sk1", "AutoSave0.sk1", "autosave1.SK1", "Copie.SK1", "facture.fk1", ".cache.sk1"})
        WriteFileBytes(m_dir + name, "x");
    std::filesystem::create_directory(m_dir + "dossier.sk1");
    platform::SetRemovableVolumes([] { return std::vector<std::string>{"/media/cle"}; });
    CRestoreSourceState source;
    source.m_archivePath = m_archive;
    source.Init();
    // The replacement list is global to the program, so it is taken back before any check can end
    // the test.
    platform::SetRemovableVolumes(nullptr);
    EXPECT_EQ(source.m_kind, CRestoreSourceState::kVolume);
    EXPECT_EQ(source.m_archives, (std::vector<std::string>{m_dir + "Copie.SK1", m_dir + "payroll.sk1"}));

    // One recorded destination is enough to change the opening choice to a chosen file. Ok then
    // hands the proposal over through m_archivePath, which held the archive's own path until then.
    WriteBackupHistory(m_archive, "/usb/payroll.sk1");
    CRestoreSourceState withHistory;
    withHistory.m_archivePath = m_archive;
    withHistory.Init();
    EXPECT_EQ(withHistory.m_kind, CRestoreSourceState::kChosenFile);
    EXPECT_EQ(withHistory.m_archive, "/usb/payroll.sk1");
    withHistory.Ok();
    EXPECT_EQ(withHistory.m_archivePath, "/usb/payroll.sk1");
}

TEST_F(BackupDialogsTest, TargetListNamesEachPlaceOnce)
{
    CRestoreTargetState target;
    target.m_archivePath = m_dir + "payroll.sk1";
    target.m_target = m_dir + "payroll.sal6";
    // Differs from the proposal in one capital letter. The list keeps this spelling, the one the
    // backup came from.
    target.m_backupFrom = m_dir + "Payroll.sal6";  // the same place as the proposal
    target.m_namesList = "%1.sal6|%1.ecs";
    target.Init();
    EXPECT_EQ(target.m_documentExtension, "sal6");
    EXPECT_EQ(target.m_targets, std::vector<std::string>{m_dir + "Payroll.sal6"});

    CRestoreTargetState noPoint;
    // The extension is taken from the first item alone: "donnees" has no point, so "cre" is used
    // although "x.txt" follows.
    noPoint.m_namesList = "donnees|x.txt";
    noPoint.Init();
    EXPECT_EQ(noPoint.m_documentExtension, "cre");
}

TEST_F(BackupDialogsTest, MissingSourceFolderIsCreatedOnlyWhenTheUserAgrees)
{
    // Each answer gets a folder name of its own, so the result of one pass cannot be mistaken for
    // that of the other.
    for (const int answer : {int(platform::kNo), int(platform::kYes)}) {
        CRestoreTargetState target;
        target.m_archivePath = "/usb/payroll.sk1";
        target.m_target = m_dir + "payroll.sal6";
        target.m_backupFrom = "/ailleurs/payroll.sal6";
        target.m_sourceFolder = m_dir + "nouveau" + std::to_string(answer) + "/";
        target.m_namesList = "%1.sal6";
        target.Init();
        // The question is asked by FirstPaint, not by Init, so the answer only has to be ready by
        // the call below.
        TestUi().ExpectMessage(40122, answer);
        target.FirstPaint();
        EXPECT_EQ(PathExists(target.m_sourceFolder), answer == platform::kYes);
        // Once the folder exists the first place, the backup's origin, stays selected. After a
        // refusal the selection moves to the second, the proposed target.
        EXPECT_EQ(target.m_selected, answer == platform::kYes ? 0 : 1);
        EXPECT_TRUE(TestUi().Verify());
    }
    // Messages show paths in the program's characters.
    CRestoreTargetState accented;
    // The name is UTF-8 here, two bytes for each accented letter (C3 A9); the message is expected
    // with the single byte E9.
    accented.m_sourceFolder = m_dir + "\xC3\xA9t\xC3\xA9/";
    TestUi().ExpectMessageText(m_dir + "\xE9t\xE9/", platform::kNo);
    accented.FirstPaint();
    EXPECT_TRUE(TestUi().Verify());
    // A folder of another system is never asked for.
    CRestoreTargetState foreign;
    foreign.m_sourceFolder = "C:\\Data\\";
    // Init is not run, so the places are given by hand. The refused folder makes the second one,
    // "b", the text of the target, and no message is expected.
    foreign.m_targets = {"a", "b"};
    foreign.FirstPaint();
    EXPECT_TRUE(foreign.m_folderRefused);
    EXPECT_EQ(foreign.m_targetText, "b");
}

TEST_F(BackupDialogsTest, TargetOkWaitsForConsentToReplace)
{
    const std::string file = m_dir + "payroll.sal6";
    CRestoreTargetState target;
    // Ok works from the text in the target field, so the test can set it directly without Init.
    target.m_targetText = m_dir + "nouveau.sal6";
    EXPECT_TRUE(target.Ok());  // nothing to replace
    WriteFileBytes(file, "current");
    target.m_targetText = file;
    TestUi().ExpectMessage(40111, platform::kNo);
    EXPECT_FALSE(target.Ok());
    // Consent covers a read-only file too: after the second question Ok has to leave it writable,
    // or the restore could not replace it.
    chmod(file.c_str(), 0444);
    TestUi().ExpectMessage(40111, platform::kYes);
    EXPECT_TRUE(target.Ok());
    EXPECT_EQ(access(file.c_str(), W_OK), 0);
    // Held by a program (the safe save's hold): refused, naming the program.
    {
        // The hold lives in this block only. It must be released before the steps below, which
        // expect the ordinary question again.
        platform::SharedFile held;
        ASSERT_TRUE(held.Open(file, O_RDONLY, platform::ShareMode::Read));
        TestUi().ExpectMessageText("Tobrin-salaires");
        EXPECT_FALSE(target.Ok());
        EXPECT_EQ(TestUi().Boxes().back().stringNumber, 40123);
    }
    // Only the suite's twin exists: that is the file replaced.
    std::filesystem::rename(file, file + "-vk");
    // The target field still names "payroll.sal6", which is gone; only "payroll.sal6-vk" is there,
    // and the question to replace must come all the same.
    TestUi().ExpectMessage(40111, platform::kNo);
    EXPECT_FALSE(target.Ok());
    EXPECT_TRUE(TestUi().Verify());
}

TEST_F(BackupDialogsTest, MailGoesToTheChosenCorrespondentWithTheSendersTexts)
{
    CSendMailState mail;
    mail.Init();
    EXPECT_FALSE(mail.OkEnabled());
    for (const CSendMailState::Line& line : mail.m_lines)
        EXPECT_NE(line.correspondent, 1);  // 1002 has no display text
    ASSERT_EQ(mail.m_lines.size(), 12u);
    EXPECT_EQ(mail.m_lines[1].text, "(autre adresse \xE0 completer...)");
    uint32_t rgb = 0;
    EXPECT_FALSE(CSendMailState::SwatchColour(1, rgb));
    ASSERT_TRUE(CSendMailState::SwatchColour(3, rgb));
    EXPECT_EQ(rgb, 0xFF0000u);

    BackupDelivery delivery;
    delivery.archivePath = m_dir + "payroll.sk1";
    // The u with umlaut is two bytes here (C3 BC). The mail's text shows the name in capitals and
    // in the program's characters, where the capital is the single byte DC.
    delivery.baseName = "Salaires Z\xC3\xBCrich 2024";  // the file's name, UTF-8
    delivery.dateText = "14.12.2026";
    delivery.interactive = true;
    // Queues the answers in the order the delivery asks for them, then runs it. The dialog
    // handlers are called inside SendBackupByMail, while the captured arguments still exist. The
    // mail is returned as a copy, so the first result stays valid after the second call.
    const auto send = [&](int line, const std::string& description) {
        TestUi().ExpectDialog(CSendMailState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            auto& state = dynamic_cast<CSendMailState&>(s);
            EXPECT_EQ(state.m_lines.size(), 12u);
            // The comma and the quotation marks are there to show that such texts reach both the
            // mail and the registry unchanged.
            state.m_company = "Dupont, Fils SA";
            state.m_contact = "M. \"Jean\" Dupont";
            state.m_phone = "022 000 00 00";
            state.m_selection = line;
            state.Ok();
        });
        TestUi().ExpectMessage(5004);
        // A description is asked for with the support line only. For the free address none is
        // queued, since the delivery goes from the message straight to the mail.
        if (!description.empty()) {
            TestUi().ExpectDialog(CProblemDescState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
                auto& problem = dynamic_cast<CProblemDescState&>(s);
                EXPECT_NE(problem.Text().find("\"Norvale (rouge)\""), std::string::npos);
                problem.m_description = description;
            });
        }
        TestUi().ExpectMail();
        EXPECT_EQ(SendBackupByMail(delivery), 1);
        EXPECT_TRUE(TestUi().Verify());
        return TestUi().Mails().back();
    };
    const platform::MailRequest free = send(1, "");
    // The free address line leaves the recipient empty, for the user to complete in the mail
    // program.
    EXPECT_EQ(free.recipientAddress, "");
    EXPECT_EQ(free.attachment, delivery.archivePath);
    EXPECT_EQ(free.subject, "Envoi d'une sauvegarde Tobrin");
    EXPECT_NE(free.text.find("Soci\xE9t\xE9 : Dupont, Fils SA"), std::string::npos);
    EXPECT_NE(free.text.find("Nom du fichier : SALAIRES Z\xDCRICH 2024"), std::string::npos);
    // The company is stored as User2 and the contact as User1; exchanging them would fill the next
    // dialog's fields the wrong way round.
    EXPECT_EQ(Registry::GetString(RegRoot::CurrentUser, kSender, "User2"), "Dupont, Fils SA");
    EXPECT_EQ(Registry::GetString(RegRoot::CurrentUser, kSender, "User1"), "M. \"Jean\" Dupont");

    const platform::MailRequest support = send(3, "Le calcul bloque.");
    EXPECT_EQ(support.recipientAddress, "rouge@example.invalid");
    EXPECT_NE(support.text.find("Description du Probl\xE8me\nLe calcul bloque."), std::string::npos);

    // The next mail starts from the texts given last.
    TestUi().ExpectDialog(CSendMailState::kTemplate, platform::kCancel, [](platform::DialogState& s) {
        EXPECT_EQ(dynamic_cast<CSendMailState&>(s).m_company, "Dupont, Fils SA");
    });
    // Cancelling the mail dialog still returns 1, unlike a cancelled slot choice, which makes the
    // whole backup return 0.
    EXPECT_EQ(SendBackupByMail(delivery), 1);
    EXPECT_TRUE(TestUi().Verify());
}

TEST_F(BackupDialogsTest, SafeSlotsListInSlotOrderAndKeepAPlacedFile)
{
    InstallSafe(12);
    EXPECT_EQ(SafeSlotCount(), 12);
    const std::string file = m_dir + "payroll.sal6";
    // Slot values are numbered from 1 and hold the full path of the document, not that of the
    // archive.
    Registry::SetString(RegRoot::CurrentUser, kSlots, "FileSlot3", file);
    Registry::SetString(RegRoot::CurrentUser, kSlots, "FileSlot1", "/autre/societe.sal6");
    BackupDelivery delivery;
    delivery.archivePath = m_dir + "TEMP/payroll.sk1";
    delivery.baseName = "payroll";
    // The document's path is put together from sourceFolder and this item with the base name in
    // it: m_dir + "payroll.sal6". That is what is compared with the slots, so the archive may lie
    // in another folder.
    delivery.firstItem = "%1.sal6";
    delivery.sourceFolder = m_dir;
    TestUi().ExpectStart("ombrive");
    EXPECT_EQ(SendBackupToSafe(delivery), 1);  // already in slot 3: no question
    ASSERT_EQ(TestUi().Starts().size(), 1u);
    EXPECT_EQ(TestUi().Starts()[0].request.argv,
              (std::vector<std::string>{m_dir + "ombrive", "-automail", "3", delivery.archivePath, "0"}));

    // Frees slot 3, so the same delivery no longer finds its file and has to open the slot dialog.
    Registry::DeleteValue(RegRoot::CurrentUser, kSlots, "FileSlot3");
    TestUi().ExpectDialog(CSafeSlotState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& slots = dynamic_cast<CSafeSlotState&>(s);
        // A failed ASSERT leaves this handler only, not the test; it keeps the indexes below from
        // running past the list.
        ASSERT_EQ(slots.m_lines.size(), 12u);
        EXPECT_EQ(slots.m_lines[0], " 1: societe.sal6");
        EXPECT_EQ(slots.m_lines[1], " 2: < libre >");
        EXPECT_EQ(slots.m_lines[11], "12: < libre >");
        EXPECT_EQ(slots.m_chosen, 1);  // the first free slot
        EXPECT_EQ(slots.Warning(1), "");
        EXPECT_EQ(slots.Warning(0),
                  "Votre fichier \"payroll.sal6\" remplacera le fichier \"societe.sal6\" chez Norvale SA.");
        EXPECT_EQ(slots.CountText().substr(0, 31), "Vous disposez de 12 emplacement");
        slots.m_chosen = 11;
    });
    TestUi().ExpectStart("ombrive");
    EXPECT_EQ(SendBackupToSafe(delivery), 1);
    // The choice is recorded under the slot, which is what lets a later backup of this file skip
    // the question, as in the first half of the test.
    EXPECT_EQ(Registry::GetString(RegRoot::CurrentUser, kSlots, "FileSlot12"), file);
    EXPECT_TRUE(TestUi().Verify());
}

TEST_F(BackupDialogsTest, HundredthSlotIsChosenByItsOwnLine)
{
    InstallSafe(120);
    BackupDelivery delivery;
    delivery.archivePath = m_dir + "payroll.sk1";
    delivery.baseName = "payroll";
    delivery.firstItem = "%1.sal6";
    delivery.sourceFolder = m_dir;
    TestUi().ExpectDialog(CSafeSlotState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& slots = dynamic_cast<CSafeSlotState&>(s);
        // From slot 100 on the number is wider than the two columns the short list uses. A slot
        // number read from the first two characters would be 10, so the choice has to go by the
        // line's index: 99 gives slot 100.
        EXPECT_EQ(slots.m_lines[99].substr(0, 5), "100: ");
        slots.m_chosen = 99;
    });
    TestUi().ExpectStart("ombrive");
    EXPECT_EQ(SendBackupToSafe(delivery), 1);
    EXPECT_EQ(Registry::GetString(RegRoot::CurrentUser, kSlots, "FileSlot100"), m_dir + "payroll.sal6");
    EXPECT_EQ(TestUi().Starts().at(0).request.argv.at(2), "100");
}

TEST_F(BackupDialogsTest, CancelledSlotChoiceFailsTheBackupAndRemovesItsFolder)
{
    InstallSafe(2);
    // BackupSave really writes the archive before the slot is asked for, so the document has to
    // exist.
    WriteFileBytes(m_dir + "payroll.sal6", "paie");
    TestUi().ExpectDialog(CBackupDlgState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CBackupDlgState&>(s);
        EXPECT_TRUE(state.SafeEnabled());
        state.m_kind = CBackupWriter::kEncryptedArchive;
    });
    std::string folder;
    TestUi().ExpectDialog(CSafeSlotState::kTemplate, platform::kCancel, [&](platform::DialogState& s) {
        // Receives the document's full path, as the slot dialog shows it, in spite of the
        // variable's name.
        folder = dynamic_cast<CSafeSlotState&>(s).m_file;
    });
    EXPECT_EQ(BackupSave("payroll|%1.sal6", m_dir.c_str(), "aide.hlp"), 0);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(folder, m_dir + "payroll.sal6");
    // Nothing is left of the archive written for the archive program.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(platform::PrivateTempFolder()))
        EXPECT_EQ(entry.path().string().find("payroll.sk1"), std::string::npos) << entry.path();
}

// The mail program reads the attachment after xdg-email has returned: the
// archive stays, named as it was, while the backup's own folder goes; what
// was mailed more than a week before is removed at the next mail.
TEST_F(BackupDialogsTest, MailedArchiveOutlivesTheBackupForAWeek)
{
    namespace fs = std::filesystem;
    WriteFileBytes(m_dir + "payroll.sal6", "paie");
    // Each mailed archive has a subfolder of its own here, so it can keep its plain file name
    // without overwriting an earlier one.
    const fs::path mails = fs::path(platform::PrivateTempFolder()) / "mail";
    for (const char* mail : {"old", "recent"}) {
        fs::create_directories(mails / mail);
        WriteFileBytes((mails / mail / "payroll.sk1").string(), "sent");
    }
    const auto now = fs::file_time_type::clock::now();
    // The age is set on the subfolder, and only after the file was written into it, because
    // creating a file renews its folder's date. Eight days is past the week, six days is within
    // it.
    fs::last_write_time(mails / "old", now - std::chrono::hours(8 * 24));
    fs::last_write_time(mails / "recent", now - std::chrono::hours(6 * 24));

    TestUi().ExpectDialog(CBackupDlgState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        dynamic_cast<CBackupDlgState&>(s).m_kind = CBackupWriter::kMail;
    });
    TestUi().ExpectDialog(CSendMailState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& mail = dynamic_cast<CSendMailState&>(s);
        ASSERT_EQ(mail.m_lines.size(), 12u);
        EXPECT_EQ(mail.m_lines[0].text, "Veuillez choisir...");
        mail.m_selection = 1;
        mail.Ok();
    });
    TestUi().ExpectMessage(5004);
    TestUi().ExpectMail();
    EXPECT_EQ(BackupSave("payroll|%1.sal6", m_dir.c_str(), "aide.hlp"), 1);
    EXPECT_TRUE(TestUi().Verify());

    const fs::path attachment = TestUi().Mails().back().attachment;
    EXPECT_EQ(attachment.filename(), "payroll.sk1");
    EXPECT_EQ(attachment.parent_path().parent_path(), mails);
    // The attachment is read after BackupSave has returned, which proves that the file is still
    // there and holds the document's name.
    EXPECT_NE(ReadFileBytes(attachment.string()).find("payroll.sal6"), std::string::npos);
    EXPECT_FALSE(fs::exists(mails / "old"));
    EXPECT_TRUE(fs::exists(mails / "recent"));
    for (const auto& entry : fs::recursive_directory_iterator(platform::PrivateTempFolder())) {
        if (entry.path().filename() == "payroll.sk1") {
            // Any copy of the archive still in the temporary folder must lie exactly two levels
            // below it, as mail/subfolder/payroll.sk1; one left in the backup's own folder fails
            // here.
            EXPECT_EQ(entry.path().parent_path().parent_path(), mails) << entry.path();
        }
    }
    // The temporary folder is not the test's own: the test of the cancelled slot choice searches
    // all of it for "payroll.sk1" and would find these mails.
    fs::remove_all(mails);
}

}  // namespace
