#include <sys/resource.h>
#include <sys/stat.h>
#include <utime.h>

#include <csignal>
#include <random>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "kestrom/BackupList.h"
#include "kestrom/BackupSave.h"
#include "kestrom/CBackupHeader.h"
#include "kestrom/CBackupRestore.h"
#include "kestrom/CBackupWriter.h"
#include "kestrom/CRestoreJournal.h"
#include "kestrom/CRestoreTargetState.h"
#include "kestrom/KestromClock.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::FolderListing;
using norvale::testing::MakeTestFolder;
using norvale::testing::PathExists;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;

class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_source = MakeTestFolder("source") + "/";
        m_target = MakeTestFolder("target") + "/";
        WriteFileBytes(m_source + "payroll.sal6", "backed up six");
        WriteFileBytes(m_source + "payroll.sal7", "backed up seven");
        m_archive = m_source + "payroll.sk1";
        ASSERT_EQ(BackupAutoSave(m_archive.c_str(), "payroll|%1.sal6|%1.sal7", m_source.c_str(),
                                 m_source.c_str(), "help.hlp"),
                  1);
        WriteFileBytes(m_target + "payroll.sal6", "current six");
        WriteFileBytes(m_target + "payroll.sal7", "current seven");
    }
    void TearDown() override { CBackupWriter::SetCapacityForTests(0); }

    int Restore(const std::string& archive)
    {
        std::string restored;
        return BackupAutoRestore(archive.c_str(), "payroll|%1.sal6", m_target.c_str(), nullptr, restored);
    }

    void ExpectCurrentUnchanged(const std::string& listing = "payroll.sal6 payroll.sal7")
    {
        EXPECT_EQ(ReadFileBytes(m_target + "payroll.sal6"), "current six");
        EXPECT_EQ(ReadFileBytes(m_target + "payroll.sal7"), "current seven");
        EXPECT_EQ(FolderListing(m_target), listing);
    }

    std::string m_source;
    std::string m_target;
    std::string m_archive;
};

TEST_F(RestoreTest, SwapsRestoredFilesKeepingTheCurrentOnes)
{
    std::string restored;
    EXPECT_EQ(BackupAutoRestore(m_archive.c_str(), "payroll|%1.sal6", m_target.c_str(), nullptr, restored),
              1);
    EXPECT_EQ(restored, m_target + "payroll.sal6");
    EXPECT_EQ(ReadFileBytes(m_target + "payroll.sal6"), "backed up six");
    EXPECT_EQ(ReadFileBytes(m_target + "payroll.sal7"), "backed up seven");
    // Items differing in their last character: the second keeps its name with '~' appended.
    EXPECT_EQ(ReadFileBytes(m_target + "payroll.sal~"), "current six");
    EXPECT_EQ(ReadFileBytes(m_target + "payroll.sal7~"), "current seven");
    // Restored elsewhere than it came from: the side file keeps where it came from.
    EXPECT_EQ(FolderListing(m_target), "payroll.sal6 payroll.sal7 payroll.sal7~ payroll.sal~ payroll.skk");
    EXPECT_EQ(ReadFileBytes(m_target + "payroll.skk"), m_source + "payroll.sal6\r\n");
}

TEST_F(RestoreTest, KnownArchiveShowsTheTargetAndAsksToOpen)
{
    TestUi().ExpectDialog(4200, platform::kOk, [&](platform::DialogState& state) {
        auto& target = dynamic_cast<CRestoreTargetState&>(state);
        EXPECT_EQ(target.m_target, m_target + "payroll.sal6");
        EXPECT_EQ(target.m_backupFrom, m_source + "payroll.sal6");
    });
    TestUi().ExpectMessage(40110, platform::kNo);
    std::string restored;
    EXPECT_EQ(BackupAutoRestore(m_archive.c_str(), "payroll|%1.sal6", m_target.c_str(), "help.hlp", restored),
              1);
    EXPECT_EQ(ReadFileBytes(m_target + "payroll.sal6"), "backed up six");

    TestUi().ExpectDialog(4200, platform::kCancel);
    EXPECT_EQ(BackupAutoRestore(m_archive.c_str(), "payroll|%1.sal6", m_target.c_str(), "help.hlp", restored),
              0);
}

TEST_F(RestoreTest, DamagedArchivesLeaveTheCurrentFilesAsTheyWere)
{
    const std::string whole = ReadFileBytes(m_archive);
    const size_t headerSize = whole.find("\x1F\x8B");
    ASSERT_NE(headerSize, std::string::npos);
    CBackupHeader hostile;
    hostile.m_firstFileName = "payroll.sal6";
    hostile.m_names = {"..\\escape"};
    hostile.m_sizes = {3};
    CBackupHeader nested = hostile;
    nested.m_major = 1;  // the older form copies each file as it comes
    nested.m_minor = 0;
    nested.m_names = {"payroll\\deep\\file.sal6"};  // two folder levels under the target
    std::string badSignature = whole;
    badSignature[0] = 'X';
    badSignature[4] = 'X';
    std::string badCrc = whole;
    badCrc[badCrc.size() - 6] ^= 0x55;
    std::string longer = whole;
    longer[headerSize - 3] = '\x10';  // the last size grows past what the payload holds

    struct Case {
        const char* name;
        std::string bytes;
        int message;
    } cases[] = {
        {"truncated volume", whole.substr(0, whole.size() - 10), 40109},
        {"header only", whole.substr(0, headerSize), 40109},
        {"bad signature", badSignature, 40104},
        {"hostile names", hostile.Bytes() + "abc", 40104},
        {"nested folders, volume too short", nested.Bytes() + "ab", 40109},
        {"damaged check sum", badCrc, 40109},
        {"payload not gzip", whole.substr(0, headerSize) + std::string(200, 'p'), 40109},
        {"size beyond the payload", longer, 40109},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string archive = m_target + "damaged.sk1";
        WriteFileBytes(archive, c.bytes);
        TestUi().ExpectMessage(c.message);
        EXPECT_EQ(Restore(archive), 0);
        std::remove(archive.c_str());
        ExpectCurrentUnchanged();
        EXPECT_FALSE(PathExists(m_target + "../escape"));
    }
}

// One changed byte anywhere in the compressed stream, its check sum or its
// length, or a listed size shorter than what the stream holds: the stream is
// damaged, nothing is swapped in, and the message names the archive. Both
// calls: a backup of the program, and a remote package (no name value).
TEST_F(RestoreTest, AStreamFailingItsCheckIsRefusedAndNamesTheArchive)
{
    const std::string whole = ReadFileBytes(m_archive);
    const size_t gzip = whole.find("\x1F\x8B");
    ASSERT_NE(gzip, std::string::npos);
    const size_t trailer = whole.size() - 8;
    struct Case {
        std::string name;
        size_t at;
        char value;
    };
    std::vector<Case> cases;
    for (size_t at = gzip + 10; at < trailer; ++at)
        cases.push_back({"compressed byte " + std::to_string(at - gzip), at, char(whole[at] ^ 0x01)});
    for (size_t at = trailer; at < whole.size(); ++at)
        cases.push_back({"trailer byte " + std::to_string(at - trailer), at, char(whole[at] ^ 0x01)});
    ASSERT_EQ(whole[gzip - 4], '\x0F');  // the last file's size, 15 bytes
    cases.push_back({"last size one short", gzip - 4, '\x0E'});
    const std::string archive = m_target + "damaged.sk1";
    for (const Case& c : cases) {
        for (const char* set : {"payroll|%1.sal6", ""}) {
            SCOPED_TRACE(c.name + (*set ? "" : ", remote package"));
            std::string bytes = whole;
            bytes[c.at] = c.value;
            WriteFileBytes(archive, bytes);
            TestUi().ExpectMessageText(archive);
            std::string restored;
            EXPECT_EQ(BackupAutoRestore(archive.c_str(), set, m_target.c_str(), nullptr, restored), 0);
            ExpectCurrentUnchanged("damaged.sk1 payroll.sal6 payroll.sal7");
        }
    }
}

mode_t ModeOf(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A new backup is its owner's only; restored files take the permissions of
// the files they replace, whatever the umask, and a file restored where none
// was is its owner's only.
TEST_F(RestoreTest, RestoredFilesKeepThePermissionsOfTheFilesTheyReplace)
{
    EXPECT_EQ(ModeOf(m_archive), 0600u);
    const mode_t umaskBefore = umask(077);
    for (const mode_t mode : {0600, 0640, 0664}) {
        for (const char* name : {"payroll.sal6", "payroll.sal7"})
            ASSERT_EQ(chmod((m_target + name).c_str(), mode), 0);
        ASSERT_EQ(Restore(m_archive), 1);
        EXPECT_EQ(ModeOf(m_target + "payroll.sal6"), mode);
        EXPECT_EQ(ModeOf(m_target + "payroll.sal7"), mode);
    }
    umask(022);
    std::remove((m_target + "payroll.sal7").c_str());
    ASSERT_EQ(Restore(m_archive), 1);
    EXPECT_EQ(ModeOf(m_target + "payroll.sal7"), 0600u);
    umask(umaskBefore);
}

// A restore refused part-way removes every file and folder it made, names
// beginning with a dot among them.
TEST_F(RestoreTest, ARefusedRestoreRemovesWhatItMadeDotNamesIncluded)
{
    mkdir((m_source + "sub").c_str(), 0700);
    WriteFileBytes(m_source + "sub/.hidden", "hidden");
    const std::string archive = m_source + "dots.sk1";
    ASSERT_EQ(BackupAutoSave(archive.c_str(), "payroll|%1.sal6|sub\\.hidden", m_source.c_str(),
                             m_source.c_str(), "help.hlp"),
              1);
    std::string damaged = ReadFileBytes(archive);
    damaged[damaged.size() - 6] ^= 0x55;  // the stream's check sum
    WriteFileBytes(archive, damaged);
    TestUi().ExpectMessage(40109);
    EXPECT_EQ(Restore(archive), 0);
    ExpectCurrentUnchanged();
}

// The clean-up of a refused restore removes what the restore made, never a
// folder that was there before, nor what it holds.
TEST_F(RestoreTest, ARefusedRestoreLeavesAFolderThatWasThereBefore)
{
    mkdir((m_source + ".d").c_str(), 0700);
    WriteFileBytes(m_source + ".d/notes", "backed up notes");
    const std::string archive = m_source + "folder.sk1";
    ASSERT_EQ(BackupAutoSave(archive.c_str(), "payroll|%1.sal6|.d\\notes", m_source.c_str(), m_source.c_str(),
                             "help.hlp"),
              1);
    std::string damaged = ReadFileBytes(archive);
    damaged[damaged.size() - 6] ^= 0x55;  // the stream's check sum
    WriteFileBytes(archive, damaged);
    // The folder the restore writes ".d" into until the swap.
    mkdir((m_target + "._").c_str(), 0700);
    WriteFileBytes(m_target + "._/precious.txt", "user's own");
    TestUi().ExpectMessage(40109);
    EXPECT_EQ(Restore(archive), 0);
    ExpectCurrentUnchanged("._ payroll.sal6 payroll.sal7");
    EXPECT_EQ(FolderListing(m_target + "._"), "precious.txt");

    // A file at the name of a copy is not the restore's: it stays, and the
    // restore is refused naming it.
    WriteFileBytes(m_target + "payroll.sal6_", "user's own too");
    TestUi().ExpectMessageText(m_target + "payroll.sal6_");
    EXPECT_EQ(Restore(m_archive), 0);
    EXPECT_EQ(ReadFileBytes(m_target + "payroll.sal6_"), "user's own too");
    ExpectCurrentUnchanged("._ payroll.sal6 payroll.sal6_ payroll.sal7");
}

const char* copiesSeenAt = "copied";
std::string copiesSeen;

void NoteCopyModes(const char* step)
{
    if (std::strcmp(step, copiesSeenAt) != 0)
        return;
    for (const char* copy : {"payroll.sal6_", "payroll.sal7_"}) {
        struct stat st { };
        stat((norvale::testing::TestRoot() + "/target/" + copy).c_str(), &st);
        copiesSeen += std::to_string(st.st_mode & 0777) + " ";
    }
}

// Until they are swapped in, the restored copies are as private as the
// files they replace, whatever the umask.
TEST_F(RestoreTest, RestoredCopiesAreAsPrivateAsTheFilesTheyReplace)
{
    ASSERT_EQ(chmod((m_target + "payroll.sal6").c_str(), 0600), 0);
    ASSERT_EQ(chmod((m_target + "payroll.sal7").c_str(), 0640), 0);
    const mode_t umaskBefore = umask(022);
    CRestoreJournal::SetFaultPoint(NoteCopyModes);
    copiesSeen.clear();
    EXPECT_EQ(Restore(m_archive), 1);
    CRestoreJournal::SetFaultPoint(nullptr);
    umask(umaskBefore);
    EXPECT_EQ(copiesSeen, std::to_string(0600) + " " + std::to_string(0640) + " ");
}

// The call of a remote package: no name value given, the package's own first
// name without its extension is put in for "%1".
TEST_F(RestoreTest, NamesLeadingOutThroughTheirValueRefuseThePackageBeforeAnyWrite)
{
    const std::string work = m_target + "work/";
    mkdir(work.c_str(), 0700);
    WriteFileBytes(m_target + ".profile", "user's own");
    CBackupHeader current;
    current.m_firstFileName = "...cre";  // "%1" becomes ".."
    current.m_names = {"%1.cre", "a\\%1\\%1\\.profile"};
    current.m_sizes = {3, 3};
    CBackupHeader older = current;  // copies each file as it comes, its first name in the comment
    older.m_major = 1;
    older.m_minor = 0;
    older.m_comment = std::string(22, ' ') + "...cre";
    CBackupHeader itself = current;
    itself.m_names = {"%1.cre", "%1"};
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"compressed", current.Bytes() + "not read"},
        {"files as they come", older.Bytes() + "abcxyz"},
        {"the value alone", itself.Bytes() + "not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string package = m_source + "Compta.cc1";
        WriteFileBytes(package, c.bytes);
        TestUi().ExpectMessage(CBackupHeader::kBadFormat);
        std::string restored;
        EXPECT_EQ(BackupAutoRestore(package.c_str(), "", work.c_str(), nullptr, restored), 0);
        EXPECT_EQ(FolderListing(work), "");
        EXPECT_EQ(ReadFileBytes(m_target + ".profile"), "user's own");
        ExpectCurrentUnchanged(".profile payroll.sal6 payroll.sal7 work");
    }
}

TEST_F(RestoreTest, SeveralVolumesAndAMissingOne)
{
    WriteFileBytes(m_source + "payroll.sal6", std::string(3000, 'x') + "end");
    CBackupWriter::SetCapacityForTests(10);
    ASSERT_EQ(
        BackupAutoSave(m_archive.c_str(), "payroll|%1.sal6", m_source.c_str(), m_source.c_str(), "help.hlp"),
        1);
    const std::string lastVolume = VolumePath(m_archive, 2);
    ASSERT_TRUE(PathExists(lastVolume));
    EXPECT_EQ(Restore(m_archive), 1);
    EXPECT_EQ(ReadFileBytes(m_target + "payroll.sal6"), std::string(3000, 'x') + "end");

    WriteFileBytes(m_target + "payroll.sal6", "current six");
    std::remove((m_target + "payroll.sal~").c_str());
    std::remove((m_target + "payroll.sal7~").c_str());
    std::remove((m_target + "payroll.skk").c_str());
    std::remove(lastVolume.c_str());
    TestUi().ExpectMessage(40108);
    EXPECT_EQ(Restore(m_archive), 0);
    ExpectCurrentUnchanged();
}

TEST_F(RestoreTest, OlderUncompressedFormRestoresEachFilesBytes)
{
    CBackupHeader older;
    older.m_major = 1;
    older.m_minor = 0;
    older.m_names = {"%1.sal6", "%1.sal7"};
    older.m_sizes = {5, 3};
    const std::string archive = m_target + "older.sk1";
    WriteFileBytes(archive, older.Bytes() + "abcdexyz");
    EXPECT_EQ(Restore(archive), 1);
    EXPECT_EQ(ReadFileBytes(m_target + "payroll.sal6"), "abcde");
    EXPECT_EQ(ReadFileBytes(m_target + "payroll.sal7"), "xyz");

    // One byte short: the volume ends before the table's sizes.
    WriteFileBytes(m_target + "payroll.sal6", "current six");
    WriteFileBytes(m_target + "payroll.sal7", "current seven");
    std::remove((m_target + "payroll.sal~").c_str());
    std::remove((m_target + "payroll.sal7~").c_str());
    WriteFileBytes(archive, older.Bytes() + "abcdexy");
    TestUi().ExpectMessage(40109);
    EXPECT_EQ(Restore(archive), 0);
    std::remove(archive.c_str());
    ExpectCurrentUnchanged();
}

TEST_F(RestoreTest, MalformedSetIsRefusedWithAMessage)
{
    std::string restored;
    TestUi().ExpectMessage(40000);
    EXPECT_EQ(BackupAutoRestore(m_archive.c_str(), "payroll|", m_target.c_str(), "help.hlp", restored), 0);
}

// The automatic generations, with the clock and the files' dates set by the test.
class GenerationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = MakeTestFolder("generations") + "/";
        m_document = m_dir + "payroll.sal6";
        m_now = 1700000000;
        KestromClock::Set([this] {
            std::tm t{};
            localtime_r(&m_now, &t);
            return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
        });
    }
    void TearDown() override { KestromClock::Set({}); }

    // Saves the document at the current minute and backs it up.
    int Save(const std::string& content, const std::string& moreItems = "")
    {
        WriteFileBytes(m_document, content);
        const utimbuf times{m_now, m_now};
        utime(m_document.c_str(), &times);
        return AutoSaveBackup(m_document.c_str(), ("payroll|%1.sal6/i" + moreItems).c_str(), m_dir.c_str(),
                              nullptr);
    }

    // The document in generation g, restored to the document's place.
    std::string Restored(char g)
    {
        std::string restored;
        const std::string archive = m_dir + "payroll.sav/Autosave" + g + ".sk1";
        if (BackupAutoRestore(archive.c_str(), "payroll|%1.sal6", m_dir.c_str(), nullptr, restored) != 1)
            return "(not restored)";
        return ReadFileBytes(m_document);
    }

    // The generation characters present.
    std::string Present() const
    {
        std::string present;
        for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
            if (PathExists(m_dir + "payroll.sav/Autosave" + c + ".sk1"))
                present += c;
        }
        return present;
    }

    std::string m_dir;
    std::string m_document;
    std::time_t m_now;
};

TEST_F(GenerationTest, RotationFollowsTheAgesOfTheGenerations)
{
    struct Step {
        int minutesLater;
        const char* present;
    } steps[] = {
        {0, "0"},        // first backup: generation 0 only
        {10, "01"},      // 1 missing: 0 moves to 1
        {20, "01"},      // 1 is 20 minutes old: only 0 is replaced
        {31, "012"},     // 1 is 61 minutes old: 1 moves up, 0 becomes 1
        {-120, "0123"},  // the clock set back: a negative age rotates too
    };
    for (const Step& step : steps) {
        m_now += step.minutesLater * 60;
        EXPECT_EQ(Save("state"), 1);
        EXPECT_EQ(Present(), step.present) << step.minutesLater;
    }
}

TEST_F(GenerationTest, NineMovesToADaily)
{
    for (int i = 0; i < 10; ++i) {
        m_now += 61 * 60;
        EXPECT_EQ(Save("hour " + std::to_string(i)), 1);
    }
    EXPECT_EQ(Present(), "0123456789");
    m_now += 61 * 60;
    EXPECT_EQ(Save("next"), 1);
    // A was missing: 9 moved to A before the hourly step.
    EXPECT_EQ(Present(), "0123456789A");
    m_now += 61 * 60;
    EXPECT_EQ(Save("later"), 1);
    // A is less than a day older than 9: A stays, 9 is replaced by 8.
    EXPECT_EQ(Present(), "0123456789A");
}

// The disk fills while generation 0 is rewritten within the hour: files
// larger than the limit cannot be written (EFBIG), as on a full disk.
TEST_F(GenerationTest, AFailedBackupLeavesGenerationZeroAsItWas)
{
    ASSERT_EQ(Save("first"), 1);
    m_now += 10 * 60;
    ASSERT_EQ(Save("newest good"), 1);
    m_now += 10 * 60;
    ASSERT_EQ(Present(), "01");

    // Incompressible content that fits under the limit once compressed; the
    // volume, with a header of long optional names, does not.
    std::mt19937 random(7);
    std::string content(20000, '\0');
    for (char& c : content)
        c = char(random());
    std::string optional;
    for (int i = 0; i < 40; ++i)
        optional += "|" + std::string(200, char('a' + i % 26)) + std::to_string(i) + "/n";
    constexpr rlim_t kLimit = 24000;
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = kLimit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    TestUi().ExpectMessage(40005);
    const int result = Save(content, optional);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(FolderListing(m_dir + "payroll.sav/"), "Autosave0.sk1 Autosave1.sk1");
    EXPECT_EQ(Restored('0'), "newest good");
    EXPECT_EQ(Restored('1'), "first");
}

TEST_F(GenerationTest, GenerationsRestoreAndAPathWithoutDotMakesNone)
{
    EXPECT_EQ(AutoSaveBackup((m_dir + "nodot").c_str(), "nodot|%1", m_dir.c_str(), nullptr), 0);
    EXPECT_EQ(Save("saved state"), 1);
    WriteFileBytes(m_document, "changed");
    std::string restored;
    EXPECT_EQ(BackupAutoRestore((m_dir + "payroll.sav/Autosave0.sk1").c_str(), "payroll|%1.sal6",
                                m_dir.c_str(), nullptr, restored),
              1);
    EXPECT_EQ(ReadFileBytes(m_document), "saved state");
    EXPECT_EQ(ReadFileBytes(m_dir + "payroll.sal~"), "changed");
}

}  // namespace
