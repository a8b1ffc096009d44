// The payroll document's backups: its backup file set, the backup and
// restore commands, and the working save after a quiet period.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/ControlOnlyPosting.h"
#include "duzazore/document/tests/StoredDocumentTest.h"
#include "kestrom/BackupSave.h"
#include "kestrom/CAskIfSaveState.h"
#include "kestrom/CBackupDlgState.h"
#include "kestrom/CBackupRestore.h"
#include "kestrom/CBackupWriter.h"
#include "kestrom/CKestromApp.h"
#include "kestrom/CRestoreJournal.h"
#include "kestrom/CRestoreSourceState.h"
#include "kestrom/CRestoreTargetState.h"
#include "kestrom/CSecureSave.h"
#include "kestrom/HelpDriver.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

// Target slots of the posting library: slot -> exchange file and flag.
class FakePosting : public ControlOnlyPosting {
public:
    explicit FakePosting(std::map<int, std::pair<std::string, int>> slots, int control = 0)
        : m_slots(std::move(slots))
        , m_control(control)
    {
    }
    int Control(const std::string&, int16_t kind, uint32_t* lastPosting) override
    {
        // The backups only read the link: nothing to compare or rewrite.
        EXPECT_EQ(kind, kPayrollQuiet);
        EXPECT_EQ(lastPosting, nullptr);
        return m_control;
    }
    int GetComptaFile(int slot, std::string& name, int& flag) override
    {
        const auto found = m_slots.find(slot);
        if (found == m_slots.end())
            return 0;
        name = found->second.first;
        flag = found->second.second;
        return 1;
    }

private:
    std::map<int, std::pair<std::string, int>> m_slots;
    int m_control;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DocumentBackupTest : public StoredDocumentTest {
protected:
    DocumentBackupTest()
        : StoredDocumentTest("Payroll.sal6")
    {
    }
    // Backs the payroll file up into archive, keeping its bytes in backedUp,
    // then saves a changed year over it.
    void BackUpThenChange(const std::string& archive, std::string& backedUp)
    {
        ASSERT_EQ(BackupAutoSave(archive.c_str(), "Payroll|%1.sal6", (m_dir + "/").c_str(),
                                 (m_dir + "/").c_str(), "aide.hlp"),
                  1);
        backedUp = ReadAll(m_path);
        m_written.SetYear(2031);
        ASSERT_TRUE(m_written.SaveFile(m_path));
        ASSERT_NE(ReadAll(m_path), backedUp);
    }
};

TEST_F(DocumentBackupTest, FileSetListsTheExchangeFilesOfALinkedDocument)
{
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    FakePosting posting({{-1, {"/data/Payroll.ecc", 0}},
                         {-2, {"/data/PAYROLL.ecd", 0}},     // another file here: not listed
                         {-3, {"/data/Payroll.ece", 1}},     // flagged
                         {-10, {"/data/Payroll.ecf", 0}},    // the tenth slot
                         {-11, {"/data/Payroll.ecg", 0}}});  // beyond the ten slots
    const std::string path = "/data/Payroll.sal6";
    std::string set;
    std::string folder;
    ASSERT_TRUE(storage.GetBackupFileSet(set, folder, &path, &posting));
    EXPECT_EQ(set, "Payroll|%1.sal6|%1.ecs/n|%1.ecc/n|%1.ecf/n");
    EXPECT_EQ(folder, "/data/");

    doc.GetSettings().accountingLink = 0;
    ASSERT_TRUE(storage.GetBackupFileSet(set, folder, &path, &posting));
    EXPECT_EQ(set, "Payroll|%1.sal6");

    for (const std::string bad : {"Payroll.sal6", "/data/Payroll"}) {
        EXPECT_FALSE(storage.GetBackupFileSet(set, folder, &bad, &posting)) << bad;
    }
}

TEST_F(DocumentBackupTest, FileSetOpensThePostingLibraryWhenOneIsLoaded)
{
    CDuzazoreDoc doc;
    doc.SetPathName(m_path);
    CDocumentStorage storage(doc);
    std::string set;
    std::string folder;
    ASSERT_TRUE(storage.GetBackupFileSet(set, folder));
    EXPECT_EQ(set, "Payroll|%1.sal6|%1.ecs/n");  // the library is not loaded
    for (const int control : {0, 1}) {
        CDocumentContext::Get().postingLibrary = [control] {
            return std::make_unique<FakePosting>(
                std::map<int, std::pair<std::string, int>>{{-5, {"Payroll.ecc", 0}}}, control);
        };
        ASSERT_TRUE(storage.GetBackupFileSet(set, folder));
        // A link that cannot be read leaves the slots out.
        EXPECT_EQ(set, control == 0 ? "Payroll|%1.sal6|%1.ecs/n|%1.ecc/n" : "Payroll|%1.sal6|%1.ecs/n");
    }
}

TEST_F(DocumentBackupTest, BackupCommandHandsTheFileSetToTheBackupDialog)
{
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    TestUi().ExpectDialog(CBackupDlgState::kTemplate, platform::kCancel, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CBackupDlgState&>(s);
        EXPECT_EQ(state.m_nameValue, "Payroll");
        EXPECT_EQ(state.m_list, "%1.sal6|%1.ecs/n");
        EXPECT_EQ(state.m_archivePath, m_dir + "/Payroll.sk1");
        // Its "Aide" finds its page in the program's help book.
        EXPECT_TRUE(std::filesystem::is_regular_file(
            HelpPage(CKestromApp::Get().HelpPath(), 0x20000 + CBackupDlgState::kTemplate)));
    });
    storage.OnBackup();
    EXPECT_TRUE(TestUi().Verify());

    // Changes kept unsaved: the backup asks before saving the file as it is on disk.
    doc.SetModifiedFlag(1);
    for (const int answer : {int(platform::kNo), int(platform::kYes)}) {
        TestUi().ExpectDialog(CAskIfSaveState::kTemplate, platform::kNo);
        TestUi().ExpectMessage(CDocumentStorage::kMsgBackupUnsaved, answer);
        if (answer == platform::kYes)
            TestUi().ExpectDialog(CBackupDlgState::kTemplate, platform::kCancel);
        storage.OnBackup();
        EXPECT_TRUE(TestUi().Verify());
    }
    ASSERT_TRUE(storage.OnCloseDocument());
}

TEST_F(DocumentBackupTest, RestoreReplacesTheFileOrLeavesTheDocumentReserved)
{
    const std::string archive = m_dir + "/copie.sk1";
    std::string backedUp;
    ASSERT_NO_FATAL_FAILURE(BackUpThenChange(archive, backedUp));
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));

    // Cancelled: the document keeps its file, held against other stations.
    TestUi().ExpectDialog(CRestoreSourceState::kTemplate, platform::kCancel);
    EXPECT_EQ(storage.OnRestore(), "");
    EXPECT_TRUE(TestUi().Verify());
    CSecureSave other;
    ASSERT_TRUE(other.Reserve(m_path.c_str(), CSecureSave::kOpen, 0));
    EXPECT_EQ(other.IsFileLocked(0), CSecureSave::kInUse);
    other.Done(1);

    TestUi().ExpectDialog(CRestoreSourceState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& source = dynamic_cast<CRestoreSourceState&>(s);
        source.m_kind = CRestoreSourceState::kChosenFile;
        source.m_archivePath = archive;
    });
    TestUi().ExpectDialog(CRestoreTargetState::kInteractiveTemplate, platform::kOk);
    TestUi().ExpectMessage(40129);
    EXPECT_EQ(storage.OnRestore(), m_path);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(ReadAll(m_path), backedUp);
    EXPECT_FALSE(std::filesystem::exists(CDocumentStorage::LoadMarker(m_path)));
    EXPECT_FALSE(std::filesystem::exists(m_path + ".open"));  // released for the reopening
}

// A payroll file named in capitals is in its own backups: its file set
// spelt the extension in small letters, so that the backup at each save was
// an archive of no file and « Sauvegarder » found none.
class CapitalsBackupTest : public StoredDocumentTest {
protected:
    CapitalsBackupTest()
        : StoredDocumentTest("SALAIRES.SAL6")
    {
    }
    // Saves the year in the file and closes it, which waits for the backup
    // of the save; the bytes saved.
    std::string SaveYear(int year)
    {
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        EXPECT_TRUE(storage.OnOpenDocument(m_path));
        doc.SetYear(year);
        EXPECT_TRUE(storage.OnSaveDocument(m_path));
        EXPECT_TRUE(storage.OnCloseDocument());
        return ReadAll(m_path);
    }
    // Restores the document from the archive by its restore command.
    void RestoreFrom(const std::string& archive)
    {
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        TestUi().ExpectDialog(CRestoreSourceState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            auto& source = dynamic_cast<CRestoreSourceState&>(s);
            source.m_kind = CRestoreSourceState::kChosenFile;
            source.m_archivePath = archive;
        });
        TestUi().ExpectDialog(CRestoreTargetState::kInteractiveTemplate, platform::kOk,
                              [&](platform::DialogState& s) {
                                  EXPECT_EQ(dynamic_cast<CRestoreTargetState&>(s).m_target, m_path);
                              });
        TestUi().ExpectMessage(40129);
        EXPECT_EQ(storage.OnRestore(), m_path);
        EXPECT_TRUE(TestUi().Verify());
    }
};

TEST_F(CapitalsBackupTest, AFileNamedInCapitalsIsBackedUpAndRestoredWhole)
{
    const std::string first = SaveYear(2026);
    {
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        TestUi().ExpectDialog(CBackupDlgState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            auto& state = dynamic_cast<CBackupDlgState&>(s);
            EXPECT_EQ(state.m_list, "%1.SAL6|%1.ecs/n");
            EXPECT_EQ(state.m_archivePath, m_dir + "/SALAIRES.sk1");
            state.m_kind = CBackupWriter::kChosenFile;
        });
        TestUi().ExpectMessage(40006);  // done, without a file said missing
        storage.OnBackup();
        EXPECT_TRUE(TestUi().Verify());
        ASSERT_TRUE(storage.OnCloseDocument());
    }
    const std::string second = SaveYear(2031);
    ASSERT_NE(first, second);
    // The save's backups, the newest first, then the clerk's.
    const std::string generations = m_dir + "/SALAIRES.sav/Autosave";
    ASSERT_NO_FATAL_FAILURE(RestoreFrom(generations + "1.sk1"));
    EXPECT_EQ(ReadAll(m_path), first);
    ASSERT_NO_FATAL_FAILURE(RestoreFrom(generations + "0.sk1"));
    EXPECT_EQ(ReadAll(m_path), second);
    ASSERT_NO_FATAL_FAILURE(RestoreFrom(m_dir + "/SALAIRES.sk1"));
    EXPECT_EQ(ReadAll(m_path), first);
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/SALAIRES.sal6"));
}

void StopWithTheFileUnderItsKeptName(const char* step)
{
    if (std::string(step) == "kept")
        kill(getpid(), SIGKILL);
}

// A restore killed between moving the payroll file aside and putting the
// restored one in its place leaves the name empty: the next open finishes
// the restore, says so, and opens the restored file.
TEST_F(DocumentBackupTest, AnOpenFinishesARestoreStoppedDuringItsSwap)
{
    const std::string archive = m_dir + "/copie.sk1";
    std::string backedUp;
    ASSERT_NO_FATAL_FAILURE(BackUpThenChange(archive, backedUp));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CRestoreJournal::SetFaultPoint(StopWithTheFileUnderItsKeptName);
        std::string restored;
        BackupAutoRestore(archive.c_str(), "Payroll|%1.sal6", (m_dir + "/").c_str(), nullptr, restored);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_FALSE(std::filesystem::exists(m_path));

    TestUi().ExpectMessage(CRestoreJournal::kMsgFinished);
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_NE(doc.GetYear(), 2031);
    EXPECT_EQ(ReadAll(m_path), backedUp);
    EXPECT_FALSE(std::filesystem::exists(CRestoreJournal::PathOf(m_path)));
    ASSERT_TRUE(storage.OnCloseDocument());
}

TEST_F(DocumentBackupTest, WorkingSaveWaitsForAQuietPeriod)
{
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    CDocumentContext& context = CDocumentContext::Get();
    doc.NotifyDataChanged();
    // Typing on: each tick sees new input and starts the countdown again.
    for (int tick = 0; tick < 60; ++tick) {
        ++context.inputEvents;
        storage.OnAutosaveTimer();
    }
    EXPECT_FALSE(std::filesystem::exists(storage.WorkingSave()));
    for (int tick = 0; tick < 18; ++tick)
        storage.OnAutosaveTimer();
    EXPECT_FALSE(std::filesystem::exists(storage.WorkingSave()));
    storage.OnAutosaveTimer();  // 19 quiet ticks after the last input
    ASSERT_TRUE(std::filesystem::exists(storage.WorkingSave()));
    EXPECT_FALSE(doc.IsChangedSinceBackup());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetAutosaveCountdown(), 0);
    CDuzazoreDoc reread;
    ASSERT_TRUE(reread.LoadFile(storage.WorkingSave()));
    ASSERT_TRUE(storage.OnCloseDocument());
    EXPECT_FALSE(std::filesystem::exists(storage.WorkingSave()));
}

TEST_F(DocumentBackupTest, ReadOnlyDocumentGetsNoWorkingSave)
{
    chmod(m_path.c_str(), 0444);
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    TestUi().ExpectMessage(CDocumentStorage::kMsgReadOnly);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    doc.ScheduleAutosave(2);
    storage.OnAutosaveTimer();
    EXPECT_EQ(doc.GetAutosaveInForce(), 0);  // the countdown is dropped
    EXPECT_FALSE(storage.WriteWorkingSave());
    EXPECT_FALSE(std::filesystem::exists(storage.WorkingSave()));
    ASSERT_TRUE(storage.OnCloseDocument());
}

}  // namespace
