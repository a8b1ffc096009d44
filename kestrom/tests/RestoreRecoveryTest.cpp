// A restore killed (SIGKILL) at one of its steps, in a child process that
// stops itself there: the next look at the target finishes the restore once
// its swaps had begun, or else removes what it made, says which, and leaves
// no copy, twin or journal behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrom/BackupSave.h"
#include "kestrom/CBackupRestore.h"
#include "kestrom/CRestoreJournal.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::FolderListing;
using norvale::testing::MakeTestFolder;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;

const char* stopAt = "";
int stopAtTime = 1;

void StopAtStep(const char* step)
{
    if (std::strcmp(step, stopAt) == 0 && --stopAtTime == 0)
        kill(getpid(), SIGKILL);
}

struct Layout {
    std::string source;
    std::string target;
    std::string archive;
};

Layout MakeLayout(const std::string& name)
{
    Layout l{MakeTestFolder(name + "-source") + "/", MakeTestFolder(name + "-target") + "/", {}};
    for (const std::string& folder : {l.source, l.target}) {
        const std::string kind = folder == l.source ? "backed up" : "current";
        mkdir((folder + "sub").c_str(), 0700);
        WriteFileBytes(folder + "payroll.sal6", kind + " six");
        WriteFileBytes(folder + "payroll.sal7", kind + " seven");
        WriteFileBytes(folder + "sub/.hidden", kind + " hidden");
    }
    l.archive = l.source + "payroll.sk1";
    EXPECT_EQ(BackupAutoSave(l.archive.c_str(), "payroll|%1.sal6|%1.sal7|sub\\.hidden", l.source.c_str(),
                             l.source.c_str(), "help.hlp"),
              1);
    return l;
}

// The names in the folder but the safe save's lock, which the reservation
// the restore held leaves and the next reservation takes over.
std::string ListingBesideTheLock(const std::string& folder)
{
    std::string listing = FolderListing(folder);
    const size_t lock = listing.find(" payroll.sal6.lock");
    return lock == std::string::npos ? listing : listing.erase(lock, std::strlen(" payroll.sal6.lock"));
}

// The text of the last message box shown.
std::string LastBoxText()
{
    const std::vector<platform::MessageBoxRequest> boxes = TestUi().Boxes();
    return boxes.empty() ? std::string() : boxes.back().text;
}

// The restore of payroll.sal6 into the layout's target, in a child that
// stops itself at the step's time-th time: whether it was killed there.
bool RestoreKilledAt(const Layout& l, const char* step, int time, bool unnamedFirst = true)
{
    const pid_t child = fork();
    if (child == 0) {
        CRestoreJournal::SetUnnamedFirst(unnamedFirst);
        stopAt = step;
        stopAtTime = time;
        CRestoreJournal::SetFaultPoint(StopAtStep);
        std::string restored;
        BackupAutoRestore(l.archive.c_str(), "payroll|%1.sal6", l.target.c_str(), nullptr, restored);
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

// The test's stand-in for the folder mounted again under another device
// number (a share, a disk, a volume after a reboot; its file system keeps
// its inodes and times): every identity the journal noted names another
// device than the one its files are on now.
void NotedOnAnotherDevice(const std::string& journal)
{
    struct stat st { };
    if (stat(journal.c_str(), &st) != 0)
        return;
    const std::string device = "\t" + std::to_string(st.st_dev) + ":";
    const std::string other = "\t" + std::to_string(st.st_dev + 1) + ":";
    std::string text = ReadFileBytes(journal);
    for (size_t at = 0; (at = text.find(device, at)) != std::string::npos; at += other.size())
        text.replace(at, device.size(), other);
    WriteFileBytes(journal, text);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, journal.c_str(), times, 0), 0);
}

// Files are made unnamed and named once noted where the file system can
// (unnamedFirst), else named at once: a stop between making one and noting
// it leaves it at its name, and the next look knows it by the journal's last
// line.
void KilledAtEachStepAndLookedAt(bool unnamedFirst, bool otherDevice = false)
{
    const struct Step {
        const char* name;
        int time;
        int outcome;
    } steps[] = {
        {"created", 1, CRestoreJournal::kUndone},  // the first copy made, not yet noted as made
        {"made", 1, CRestoreJournal::kUndone},     // the first copy made
        {"created", 3, CRestoreJournal::kUndone},  // a folder made, not yet noted
        {"created", 4, CRestoreJournal::kUndone},  // the copy in that folder, not yet noted
        {"made", 3, CRestoreJournal::kUndone},     // the copy in a folder it made
        {"copied", 1, CRestoreJournal::kUndone},   // every copy complete
        {"committed", 1, CRestoreJournal::kFinished},
        {"kept", 1, CRestoreJournal::kFinished},  // the first file under its kept name, the copy not in place
        {"kept", 3, CRestoreJournal::kFinished},  // the folder's turn
        {"swapped", 1, CRestoreJournal::kFinished},
        {"created", 5, CRestoreJournal::kFinished},  // the history's twin made, not yet noted
        {"twin", 1, CRestoreJournal::kFinished},     // the history's twin written, not renamed
        {"ended", 1, CRestoreJournal::kNothing},     // complete: nothing left to do
    };
    for (const Step& step : steps) {
        const std::string trace = std::string(step.name) + " " + std::to_string(step.time) +
                                  (unnamedFirst ? " unnamed first" : " named at once");
        SCOPED_TRACE(trace);
        const Layout l = MakeLayout("recovery");
        ASSERT_TRUE(RestoreKilledAt(l, step.name, step.time, unnamedFirst));
        if (otherDevice)
            NotedOnAnotherDevice(CRestoreJournal::PathOf(l.target + "payroll.sal6"));

        if (step.outcome != CRestoreJournal::kNothing)
            TestUi().ExpectMessage(step.outcome == CRestoreJournal::kFinished ? CRestoreJournal::kMsgFinished
                                                                              : CRestoreJournal::kMsgUndone);
        EXPECT_EQ(CRestoreJournal::Recover(l.target + "payroll.sal6"), step.outcome);
        EXPECT_TRUE(TestUi().Verify());
        if (step.outcome == CRestoreJournal::kUndone) {
            EXPECT_EQ(ListingBesideTheLock(l.target), "payroll.sal6 payroll.sal7 sub");
            EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal6"), "current six");
            EXPECT_EQ(ReadFileBytes(l.target + "sub/.hidden"), "current hidden");
            // Nothing of it stands in the way of the next restore.
            std::string restored;
            EXPECT_EQ(
                BackupAutoRestore(l.archive.c_str(), "payroll|%1.sal6", l.target.c_str(), nullptr, restored),
                1);
            EXPECT_TRUE(TestUi().Verify());
            EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal6"), "backed up six");
            EXPECT_EQ(ReadFileBytes(l.target + "sub/.hidden"), "backed up hidden");
            continue;
        }
        // The history of the backups is written by the restore itself only.
        const std::string history = std::strcmp(step.name, "ended") == 0 ? " payroll.skk" : "";
        EXPECT_EQ(ListingBesideTheLock(l.target),
                  "payroll.sal6 payroll.sal7 payroll.sal7~ payroll.sal~" + history + " sub s~");
        EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal6"), "backed up six");
        EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal7"), "backed up seven");
        EXPECT_EQ(ReadFileBytes(l.target + "sub/.hidden"), "backed up hidden");
        EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal~"), "current six");
        EXPECT_EQ(ReadFileBytes(l.target + "s~/.hidden"), "current hidden");
    }
}

TEST(RestoreRecoveryTest, ARestoreKilledAtAnyStepIsFinishedOrUndoneAtTheNextLook)
{
    KilledAtEachStepAndLookedAt(true);
}

TEST(RestoreRecoveryTest, ARestoreKilledAtAnyStepOfAFileSystemWithoutUnnamedFilesIsFinishedOrUndone)
{
    KilledAtEachStepAndLookedAt(false);
}

// A journal knows itself and what its restore made by their inodes, not by
// the device they were noted on.
TEST(RestoreRecoveryTest, ARestoreKilledAtAnyStepIsFinishedOrUndoneWhenItsFolderComesBackOnAnotherDevice)
{
    KilledAtEachStepAndLookedAt(true, true);
}

// A restore stopped among its swaps on a volume whose file system gives its
// files other identities when it is plugged in again (FAT): the copies not
// yet in place cannot be told for the restore's own. They are not swapped,
// nothing is removed, and the open never says the restore was finished: it
// says the files may be mixed and names the copies kept.
TEST(RestoreRecoveryTest, ARestoreWhoseCopiesAreNotRecognisedIsNeverSaidFinished)
{
    const Layout l = MakeLayout("mixed");
    ASSERT_TRUE(RestoreKilledAt(l, "kept", 2));
    const std::string copy = l.target + "payroll.sal7_";
    ASSERT_EQ(ReadFileBytes(copy), "backed up seven") << FolderListing(l.target);
    // The copy under another identity: a new file renamed over it.
    WriteFileBytes(copy + "-again", "backed up seven");
    ASSERT_EQ(rename((copy + "-again").c_str(), copy.c_str()), 0);

    TestUi().ExpectMessage(CRestoreJournal::kMsgMixed);
    EXPECT_EQ(CRestoreJournal::Recover(l.target + "payroll.sal6"), CRestoreJournal::kMixed);
    EXPECT_TRUE(TestUi().Verify());
    for (const std::string& kept :
         {copy, l.target + "payroll.sal~", l.target + "payroll.sal7~", l.target + "s~"})
        EXPECT_NE(LastBoxText().find(kept), std::string::npos) << kept << "\n" << LastBoxText();
    // The new payroll file stays beside the old posting file's copy.
    EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal6"), "backed up six");
    EXPECT_EQ(ReadFileBytes(copy), "backed up seven");
    EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal7~"), "current seven");
    EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal~"), "current six");
    // The copies it knows are put in place.
    EXPECT_EQ(ReadFileBytes(l.target + "sub/.hidden"), "backed up hidden");
    EXPECT_EQ(ListingBesideTheLock(l.target), "payroll.sal6 payroll.sal7_ payroll.sal7~ payroll.sal~ sub s~");
}

// A restore killed once it found a file of its own at a copy's name: the
// file was there before it, and stays; a restore not killed is refused
// naming it as a stopped restore's that may be removed.
TEST(RestoreRecoveryTest, AFileAtACopysNameBeforeTheRestoreStays)
{
    const Layout l = MakeLayout("taken");
    WriteFileBytes(l.target + "payroll.sal6_", "mine");
    ASSERT_TRUE(RestoreKilledAt(l, "taken", 1));
    TestUi().ExpectMessage(CRestoreJournal::kMsgUndone);
    EXPECT_EQ(CRestoreJournal::Recover(l.target + "payroll.sal6"), CRestoreJournal::kUndone);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal6_"), "mine");
    EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal6"), "current six");

    TestUi().ExpectMessage(CRestoreJournal::kMsgCopyNameTaken);
    std::string restored;
    BackupAutoRestore(l.archive.c_str(), "payroll|%1.sal6", l.target.c_str(), nullptr, restored);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_NE(LastBoxText().find(l.target + "payroll.sal6_"), std::string::npos) << LastBoxText();
    EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal6_"), "mine");
    EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal6"), "current six");
    EXPECT_EQ(ListingBesideTheLock(l.target), "payroll.sal6 payroll.sal6_ payroll.sal7 sub");
}

// The journal's first line as the restore writes it, for the file at path.
std::string JournalHeader(const std::string& path)
{
    struct stat st { };
    EXPECT_EQ(lstat(path.c_str(), &st), 0);
    return "J\trestore-journal-1\t" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + "\n";
}

// Files at the journal's name that the restore did not write (a user's
// file, a second name of one, a journal's copy) are no journal: they stay
// as they are, the open says nothing, and a restore is refused naming them.
TEST(RestoreRecoveryTest, AFileAtTheJournalsNameThatIsNoJournalStaysAndTheRestoreIsRefused)
{
    const std::string journalText = "F\tpayroll.sal6_\nW\tpayroll.sal6_\tpayroll.sal6\tpayroll.sal~\nS\t-\n";
    const struct {
        const char* name;
        bool link;    // a second name of the user's file
        bool header;  // the journal's first line, of another file
    } cases[] = {
        {"a user's notes", false, false},
        {"a journal without its first line", false, false},
        {"a second name of a user's file", true, false},
        {"a journal's copy", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout l = MakeLayout("foreign");
        const std::string journal = CRestoreJournal::PathOf(l.target + "payroll.sal6");
        const std::string mine = l.target + "notes.txt";
        std::string text = std::string(c.name) == "a user's notes" ? "my notes\n" : journalText;
        if (c.header)
            text = JournalHeader(l.target + "payroll.sal7") + text;
        WriteFileBytes(mine, text);
        if (c.link) {
            // Even with the first line of its own identity.
            WriteFileBytes(mine, JournalHeader(mine) + text);
            ASSERT_EQ(link(mine.c_str(), journal.c_str()), 0);
        } else {
            ASSERT_EQ(rename(mine.c_str(), journal.c_str()), 0);
        }
        const std::string bytes = ReadFileBytes(journal);
        EXPECT_EQ(CRestoreJournal::Recover(l.target + "payroll.sal6"), CRestoreJournal::kForeign);
        EXPECT_TRUE(TestUi().Verify());
        TestUi().ExpectMessage(CRestoreJournal::kMsgJournalNameTaken);
        std::string restored;
        BackupAutoRestore(l.archive.c_str(), "payroll|%1.sal6", l.target.c_str(), nullptr, restored);
        EXPECT_TRUE(TestUi().Verify());
        EXPECT_NE(LastBoxText().find(journal), std::string::npos) << LastBoxText();
        EXPECT_EQ(ReadFileBytes(journal), bytes);
        EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal6"), "current six");
        EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal7"), "current seven");
        EXPECT_EQ(ListingBesideTheLock(l.target), std::string(c.link ? "notes.txt " : "") +
                                                      "payroll.sal6 payroll.sal6.restoring payroll.sal7 sub");
    }
}

// A journal the restore did not write (left by anything, or made up) names
// files that were there: none of them is removed or moved, the payroll file
// least of all.
TEST(RestoreRecoveryTest, AJournalIsTrustedOnlyForWhatItsRestoreMade)
{
    const struct {
        const char* journal;
        int outcome;
    } cases[] = {
        {"F\tpayroll.sal6\nF\tpayroll.sal7\nD\tsub\nD\tsu_\nT\tpayroll.sal6\nT\tpayroll.sal7.AbCdEf\n"
         "F\tpayroll.sal6_\n",
         CRestoreJournal::kUndone},
        // Made up with the identity of the files it names.
        {"F\tpayroll.sal6\nM\tpayroll.sal6\t%6\nM\tpayroll.sal6_\t%6_\n"
         "W\tpayroll.sal6_\tpayroll.sal7\tpayroll.sal6\nS\t-\n",
         CRestoreJournal::kFinished},
        {"W\tpayroll.sal7\tpayroll.sal6\tpayroll.sal~\nW\tpayroll.sal6_\tpayroll.sal7\tpayroll.sal6\nS\t-\n",
         CRestoreJournal::kFinished},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.journal);
        const Layout l = MakeLayout("crafted");
        WriteFileBytes(l.target + "payroll.sal6_", "mine");
        WriteFileBytes(l.target + "payroll.sal7.AbCdEf", "");
        mkdir((l.target + "su_").c_str(), 0700);
        const std::string journalPath = CRestoreJournal::PathOf(l.target + "payroll.sal6");
        WriteFileBytes(journalPath, "");
        std::string journal = JournalHeader(journalPath) + c.journal;
        for (const std::string& name : {std::string("%6_"), std::string("%6")}) {
            const size_t at = journal.find(name + "\n");
            if (at == std::string::npos)
                continue;
            struct stat st { };
            ASSERT_EQ(stat((l.target + "payroll.sal" + name.substr(1)).c_str(), &st), 0);
            journal.replace(at, name.size(), std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino));
        }
        WriteFileBytes(journalPath, journal);
        TestUi().ExpectMessage(c.outcome == CRestoreJournal::kFinished ? CRestoreJournal::kMsgFinished
                                                                       : CRestoreJournal::kMsgUndone);
        EXPECT_EQ(CRestoreJournal::Recover(l.target + "payroll.sal6"), c.outcome);
        EXPECT_TRUE(TestUi().Verify());
        EXPECT_EQ(ListingBesideTheLock(l.target),
                  "payroll.sal6 payroll.sal6_ payroll.sal7 payroll.sal7.AbCdEf su_ sub");
        EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal6"), "current six");
        EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal7"), "current seven");
        EXPECT_EQ(ReadFileBytes(l.target + "payroll.sal6_"), "mine");
    }
}

}  // namespace
