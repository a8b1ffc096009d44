/*
 * Tests the backup from the item list to the finished archive: lists and names, the header,
 * volumes, and the quiet, mailed and interactive calls. The BackupTest fixture gives each of its
 * tests a payroll document and an exchange file. Archives are written by the program and read back
 * with its own header reader, the payload with zlib itself. TestUi stands in for the user: a
 * dialog or message is announced before the call that shows it, and a dialog's function can check
 * and change the state as a user would.
 */
#include <sys/stat.h>
#include <utime.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrom/BackupList.h"
#include "kestrom/BackupSave.h"
#include "kestrom/CBackupDlgState.h"
#include "platform/RemovableVolumes.h"
#include "kestrom/CBackupHeader.h"
#include "kestrom/CBackupRestore.h"
#include "kestrom/CBackupWriter.h"
#include "kestrom/CVolumeReader.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::MakeTestFolder;
using norvale::testing::PathExists;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;

// Text that does not compress away, so that payloads have a known scale.
std::string Noise(size_t size, unsigned seed)
{
    std::string out(size, '\0');
    for (char& c : out) {
        // The sequence depends on the seed alone, so a test can make the same bytes again to
        // compare. The upper bits are taken because the lowest ones of such a generator repeat
        // after a few steps.
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return out;
}

CBackupHeader ReadHeader(const std::string& path, std::string* rest = nullptr)
{
    CVolumeReader reader;
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
    // that gives one.
    EXPECT_EQ(reader.Open(path), 1);
    CBackupHeader header;
    EXPECT_EQ(header.Read(reader), 0) << path;
    if (rest) {
        char buffer[4096];
        size_t n;
        // The reader now stands right behind the header, so the remaining bytes are this volume's
        // share of the payload.
        while ((n = reader.Read(buffer, sizeof buffer)) > 0)
            rest->append(buffer, n);
    }
    return header;
}

// zlib's own reader over a whole gzip stream in memory.
std::string Gunzip(const std::string& gz)
{
    z_stream s{};
    // Adding 16 to the window bits makes zlib demand a gzip header and check the sum and length at
    // the end of the stream.
    EXPECT_EQ(inflateInit2(&s, 16 + MAX_WBITS), Z_OK);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
    s.avail_in = static_cast<uInt>(gz.size());
    std::string out;
    char buffer[65536];
    int rc;
    // The loop also ends on a damaged or cut stream, as inflate then gives an error instead of
    // Z_OK. Only a complete stream ends with Z_STREAM_END.
    do {
        s.next_out = reinterpret_cast<Bytef*>(buffer);
        s.avail_out = sizeof buffer;
        rc = inflate(&s, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - s.avail_out);
    } while (rc == Z_OK);
    EXPECT_EQ(rc, Z_STREAM_END);
    inflateEnd(&s);
    return out;
}

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The closing "/" is needed because file names are appended directly. The two files are 14
        // and 8 bytes long, the sizes that the tests expect in the headers.
        m_dir = MakeTestFolder("backup") + "/";
        WriteFileBytes(m_dir + "payroll.sal6", "document bytes");
        WriteFileBytes(m_dir + "payroll.ecs", "exchange");
    }
    // The capacity is held for the class and not for one writer, so a small one set by a test
    // would otherwise last into the next.
    void TearDown() override { CBackupWriter::SetCapacityForTests(0); }

    // A quiet backup to the destination with a help file: no dialog, no message.
    int Quiet(const std::string& destination, const std::string& set)
    {
        return BackupAutoSave(destination.c_str(), set.c_str(), m_dir.c_str(), m_dir.c_str(), "help.hlp");
    }

    std::string m_dir;
};

TEST(BackupList, ItemsTypesAndExtensions)
{
    // The types are given with a length because they hold zero bytes, which stand for an item
    // without a letter: "a/i|b/|c/d" gives I, zero, D, in capitals although the list has small
    // letters. The extension takes one character from the first item, the one after its '.', so
    // %1.sal6 gives .sk1; an empty list gives .bk1.
    struct Case {
        const char* list;
        std::vector<std::string> names;
        std::string types;
        int count;
        const char* extension;
    } cases[] = {
        {"%1.sal6|%1.ecs/n|x.ecc/N", {"%1.sal6", "%1.ecs", "x.ecc"}, std::string("\0NN", 3), 3, ".sk1"},
        {"a/i|b/|c/d", {"a", "b", "c"}, std::string("I\0D", 3), 3, ".ak1"},
        {"fact.fac", {"fact.fac"}, std::string("\0", 1), 1, ".fk1"},
        {"readme", {"readme"}, std::string("\0", 1), 1, ".rk1"},  // no '.': the first character
        {"", {}, "", 0, ".bk1"},
    };
    for (const Case& c : cases) {
        std::string rest = c.list;
        std::string name;
        char type = 0;
        std::vector<std::string> names;
        std::string types;
        // Each call takes the first item off rest, until none is left and the call returns false.
        while (NextListItem(name, rest, type)) {
            names.push_back(name);
            types += type;
        }
        EXPECT_EQ(names, c.names) << c.list;
        EXPECT_EQ(types, c.types) << c.list;
        EXPECT_EQ(CountListItems(c.list), c.count) << c.list;
        EXPECT_EQ(ArchiveExtensionOf(c.list), c.extension) << c.list;
    }
}

TEST(BackupList, FloppyTargetsAndSafeNames)
{
    // The capital drives A and B count, a small a does not; neither do the A: paths ending in .XC1
    // and .cc1.
    EXPECT_TRUE(IsFloppyTarget("A:\\payroll.sk1"));
    EXPECT_TRUE(IsFloppyTarget("B:x"));
    EXPECT_FALSE(IsFloppyTarget("a:\\payroll.sk1"));
    EXPECT_FALSE(IsFloppyTarget("A:\\post.XC1"));
    EXPECT_FALSE(IsFloppyTarget("A:\\post.cc1"));
    EXPECT_FALSE(IsFloppyTarget("C:\\payroll.sk1"));

    // The last column allows folders before a backslash, and no more than that: "..", a root, a
    // drive, '/' and an empty last part are refused in both columns.
    struct Case {
        const char* name;
        bool plain;
        bool inSubfolder;
    } cases[] = {
        {"payroll.sal6", true, true},  {"%1.ecs", true, true},  {"sub\\file", false, true},
        {"..", false, false},          {"..\\x", false, false}, {"sub\\..\\x", false, false},
        {"/etc/passwd", false, false}, {"\\x", false, false},   {"C:x", false, false},
        {"a/b", false, false},         {"", false, false},      {"sub\\", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSafeArchiveName(c.name, false), c.plain) << c.name;
        EXPECT_EQ(IsSafeArchiveName(c.name, true), c.inSubfolder) << c.name;
    }
}

TEST(BackupList, NamesWithTheirValueStayInTheirFolder)
{
    const std::string folder = MakeTestFolder("inside");
    const std::string outside = MakeTestFolder("outside");
    // The link lies in the folder but leads out of it. As the last part of a name it is accepted,
    // while "link\file" would pass through it and is refused. The name "...cre" shows that
    // beginning with two dots is not yet a step up.
    ASSERT_EQ(symlink(outside.c_str(), (folder + "/link").c_str()), 0);
    struct Case {
        const char* name;
        bool inside;
    } cases[] = {
        {"payroll.sal6", true}, {"sub\\deeper/file", true},
        {"...cre", true},       {"link", true},
        {"..", false},          {"a\\..\\..\\x", false},
        {"a/../x", false},      {"/etc/passwd", false},
        {"\\x", false},         {"", false},
        {"sub\\", false},       {"a\\.\\b", false},
        {"link\\file", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaysInFolder(folder, c.name), c.inside) << c.name;
}

TEST(BackupList, TemporaryNames)
{
    // In a plain name n characters are dropped from the end before the mark is added: n 1 turns
    // payroll.sal6 into payroll.sal~. In a name with a folder the folder is marked instead, and
    // one character more goes: sub becomes su_ with n 0 and s~ with n 1.
    struct Case {
        const char* name;
        char c;
        int n;
        const char* marked;
    } cases[] = {
        {"payroll.sal6", '_', 0, "payroll.sal6_"}, {"payroll.sal6", '~', 1, "payroll.sal~"},
        {"payroll.sal7", '~', 0, "payroll.sal7~"}, {"sub\\file", '_', 0, "su_\\file"},
        {"sub\\file", '~', 1, "s~\\file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBackupRestore::MarkTempName(c.name, c.c, c.n), c.marked) << c.name;
}

TEST_F(BackupTest, ArchiveHoldsHeaderAndStandardGzipPayload)
{
    const std::string archive = m_dir + "out/payroll.sk1";
    // The first part replaces %1, "/n" marks a file that may be missing and "/d" a folder. SetUp
    // writes no payroll.ecc, and no step here creates the folder out, so the backup has to.
    ASSERT_EQ(Quiet(archive, "payroll|%1.sal6|%1.ecs/n|%1.ecc/n|sub/d"), 1);
    std::string payload;
    const CBackupHeader header = ReadHeader(archive, &payload);
    EXPECT_EQ(header.m_firstFileName, "payroll.sal6");
    EXPECT_EQ(header.m_sourceFolder, m_dir);
    EXPECT_EQ(header.m_volumeIndex, 0);
    EXPECT_EQ(header.m_volumeCount, 1);
    EXPECT_EQ(header.m_comment, "Sauvegarde automatique du fichier payroll.sal6");
    EXPECT_EQ(header.NamesList(), "%1.sal6|%1.ecs|%1.ecc|sub");
    // The missing optional exchange file is listed with -1, the directory entry with 0.
    EXPECT_EQ(header.m_sizes, (std::vector<int32_t>{14, 8, -1, 0}));
    // The header gives the compressed size, which must be just what follows it in this single
    // volume.
    EXPECT_EQ(header.m_payloadSize, payload.size());
    // Both files lie in one stream with no mark between them; the sizes above, 14 and 8, tell
    // where one ends and the next begins.
    EXPECT_EQ(Gunzip(payload), "document bytesexchange");
    EXPECT_FALSE(PathExists(m_dir + "payroll.bk0"));
}

TEST_F(BackupTest, VolumesRepeatTheTableAndAnExactMultipleEndsWithAHeaderOnlyVolume)
{
    // A payload that fills its volumes exactly counts one volume more. The two sizes differ by one
    // byte and stand on either side of that step.
    EXPECT_EQ(CBackupWriter::VolumeCount(99980000, CBackupWriter::kVolumeCapacity), 2);
    EXPECT_EQ(CBackupWriter::VolumeCount(99979999, CBackupWriter::kVolumeCapacity), 1);

    // Noise keeps the payload near its 5000 bytes, so that there is enough to cut into volumes.
    WriteFileBytes(m_dir + "payroll.sal6", Noise(5000, 7));
    const std::string archive = m_dir + "payroll.sk1";
    ASSERT_EQ(Quiet(archive, "payroll|%1.sal6"), 1);
    // The first backup, in one volume, serves to measure the payload. The later ones pack the same
    // bytes and must reach the same size.
    const int64_t payloadSize = ReadHeader(archive).m_payloadSize;

    // The + 1 keeps the payload from being a multiple of the first capacity. A payload of 5022
    // bytes, for example, makes two full volumes of 1675 and one of 1672, while a capacity of 1674
    // would fill three exactly and add a fourth. The second capacity is that exact case, one full
    // volume and one with a header only.
    for (const int64_t capacity : {payloadSize / 3 + 1, payloadSize}) {
        CBackupWriter::SetCapacityForTests(capacity);
        ASSERT_EQ(Quiet(archive, "payroll|%1.sal6"), 1);
        const int count = CBackupWriter::VolumeCount(payloadSize, capacity);
        EXPECT_EQ(count, capacity == payloadSize ? 2 : 3);
        std::string payload;
        uint32_t identifier = 0;
        for (int i = 0; i < count; ++i) {
            std::string slice;
            const CBackupHeader header = ReadHeader(VolumePath(archive, i), &slice);
            EXPECT_EQ(header.m_volumeIndex, i);
            EXPECT_EQ(header.m_volumeCount, count);
            EXPECT_EQ(header.NamesList(), "%1.sal6");
            // The volumes of one backup share an identifier; the first one sets what the others
            // must carry.
            if (i == 0)
                identifier = header.m_identifier;
            EXPECT_EQ(header.m_identifier, identifier);
            // The slices are parts of one gzip stream, so the document comes out whole only after
            // they are joined in order.
            payload += slice;
        }
        EXPECT_EQ(payload.size(), size_t(payloadSize));
        EXPECT_EQ(Gunzip(payload), Noise(5000, 7));
    }
}

TEST(BackupHeader, ReaderAcceptsOlderFormsAndRefusesDamage)
{
    const std::string dir = MakeTestFolder("headers") + "/";
    // Each variant below is a copy of this header changed in one respect, so that a different
    // result can be put down to that change.
    CBackupHeader good;
    good.m_firstFileName = "payroll.sal6";
    good.m_sourceFolder = "c:\\data\\";
    good.m_names = {"%1.sal6", "%1.ecs"};
    good.m_sizes = {10, -1};
    CBackupHeader older = good;
    older.m_minor = 1;
    CBackupHeader blank = good;
    blank.m_minor = 4;
    blank.m_letter = ' ';
    CBackupHeader newer = good;
    newer.m_minor = 5;
    CBackupHeader hostileName = good;
    hostileName.m_names = {"..\\..\\x"};
    hostileName.m_sizes = {1};
    CBackupHeader hostileFirst = good;
    hostileFirst.m_firstFileName = "/etc/passwd";
    // The sizes grow with the names, so that the number of entries is the reason for the refusal
    // and not a table of uneven length.
    CBackupHeader tooMany = good;
    tooMany.m_names.assign(101, "x");
    tooMany.m_sizes.assign(101, 0);
    std::string badMark = good.Bytes();
    badMark[4] = 4;

    // A result of 0 stands for an accepted header. In "signature later" nine other bytes stand
    // before the header, and the reader must look on until it finds the signature.
    struct Case {
        const char* name;
        std::string bytes;
        int result;
    } cases[] = {
        {"current", good.Bytes(), 0},
        {"signature later", std::string("junkjunk\xDA", 9) + good.Bytes(), 0},
        {"version 2.1 without names", older.Bytes(), 0},
        {"blank letter", blank.Bytes(), 0},
        {"newer", newer.Bytes(), CBackupHeader::kNewerFormat},
        {"bad block mark", badMark, CBackupHeader::kBadFormat},
        {"truncated", good.Bytes().substr(0, 30), CBackupHeader::kBadFormat},
        {"no signature", std::string(100, 'x'), CBackupHeader::kBadFormat},
        {"hostile table name", hostileName.Bytes(), CBackupHeader::kBadFormat},
        {"hostile first name", hostileFirst.Bytes(), CBackupHeader::kBadFormat},
        {"101 entries", tooMany.Bytes(), CBackupHeader::kBadFormat},
    };
    for (const Case& c : cases) {
        // Every case writes the same file again, so the reader of the case before must not be used
        // any more.
        WriteFileBytes(dir + "h", c.bytes);
        CVolumeReader reader;
        ASSERT_EQ(reader.Open(dir + "h"), 1);
        CBackupHeader header;
        EXPECT_EQ(header.Read(reader), c.result) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(header.m_names, good.m_names) << c.name;
            EXPECT_EQ(header.m_sizes, good.m_sizes) << c.name;
            // The form with minor version 1 has no names block, so its first file name reads back
            // empty while names and sizes in the table are still complete.
            EXPECT_EQ(header.m_firstFileName, header.HasNamesBlock() ? "payroll.sal6" : "") << c.name;
        }
    }
}

TEST_F(BackupTest, MalformedSetsAndLongListsAreRefused)
{
    // No file, no name for %1, and an empty item: each gives 0, with no message announced.
    for (const char* set : {"payroll", "|%1.sal6", "payroll|"})
        EXPECT_EQ(Quiet(m_dir + "x.sk1", set), 0) << set;
    // Each file is marked as one that may be missing, so the refusal comes from the number of
    // entries and not from files that do not exist.
    std::string set = "payroll";
    for (int i = 0; i < 101; ++i)
        set += "|f" + std::to_string(i) + "/n";
    TestUi().ExpectMessage(40000);
    EXPECT_EQ(Quiet(m_dir + "x.sk1", set), 0);
    EXPECT_FALSE(PathExists(m_dir + "x.sk1"));
}

TEST_F(BackupTest, QuietBackupReportsAFailureToItsCaller)
{
    // A folder where the archive should be: it cannot be created.
    mkdir((m_dir + "taken.sk1").c_str(), 0700);
    TestUi().ExpectMessage(40005);
    EXPECT_EQ(Quiet(m_dir + "taken.sk1", "payroll|%1.sal6"), 0);
}

TEST_F(BackupTest, QuietCallWithoutHelpFileMailsTheArchiveAtOnce)
{
    const std::string archive = m_dir + "mail.sk1";
    TestUi().ExpectMail();
    // The null help file is what makes the call mail the archive instead of keeping it at the
    // destination. The recipient text holds a name and, after the '|', the address.
    EXPECT_EQ(BackupAutoSave(archive.c_str(), "payroll|%1.sal6", m_dir.c_str(), m_dir.c_str(), nullptr,
                             "Fiduciaire|fidu@example.invalid"),
              1);
    EXPECT_TRUE(TestUi().Verify());
    const platform::MailRequest mail = TestUi().Mails().at(0);
    EXPECT_EQ(mail.recipientAddress, "fidu@example.invalid");
    EXPECT_EQ(mail.text, "");
    // The attachment is named after the document in the list, not after mail.sk1, the destination
    // asked for.
    EXPECT_EQ(FileNameOf(mail.attachment), "payroll.sk1");
    // The mail program reads it after the hand-over: it outlives the backup.
    EXPECT_TRUE(PathExists(mail.attachment));
    EXPECT_FALSE(PathExists(archive));
    // The backup leaves the attachment behind, so the test removes it together with its folder.
    std::filesystem::remove_all(std::filesystem::path(mail.attachment).parent_path());
}

// A file name of the file system (UTF-8) goes into the proposed and the
// automatic comment as the clerk reads it, stored so in the archive.
TEST_F(BackupTest, TheCommentNamesAnAccentedFileAsItIsCalled)
{
    WriteFileBytes(m_dir + "L\xC3\xB6hne 2027.sal6", "document bytes");
    // The accented letter is the two bytes C3 B6 in the file name, which is UTF-8, and the one
    // byte F6 in the comment, which is Windows-1252. Both forms must come out right in the same
    // backup.
    TestUi().ExpectDialog(4096, platform::kOk, [&](platform::DialogState& state) {
        auto& data = dynamic_cast<CBackupDlgState&>(state);
        EXPECT_EQ(data.m_comment, "Sauvegarde du fichier L\xF6hne 2027.sal6");
        data.m_kind = CBackupWriter::kChosenFile;
    });
    TestUi().ExpectMessage(40006);
    EXPECT_EQ(BackupSave("L\xC3\xB6hne 2027|%1.sal6", m_dir.c_str(), nullptr), 1);
    EXPECT_EQ(ReadHeader(m_dir + "L\xC3\xB6hne 2027.sk1").m_comment,
              "Sauvegarde du fichier L\xF6hne 2027.sal6");
    const std::string quiet = m_dir + "out/L\xC3\xB6hne 2027.sk1";
    ASSERT_EQ(Quiet(quiet, "L\xC3\xB6hne 2027|%1.sal6"), 1);
    EXPECT_EQ(ReadHeader(quiet).m_comment, "Sauvegarde automatique du fichier L\xF6hne 2027.sal6");
}

TEST_F(BackupTest, InteractiveBackupProposesTheDocumentsArchive)
{
    // The function checks what the dialog proposes and then chooses the file as destination. It
    // leaves the path as proposed, and that is where the archive is read below.
    TestUi().ExpectDialog(4096, platform::kOk, [&](platform::DialogState& state) {
        auto& data = dynamic_cast<CBackupDlgState&>(state);
        EXPECT_EQ(data.m_archivePath, m_dir + "payroll.sk1");
        EXPECT_EQ(data.m_comment, "Sauvegarde du fichier payroll.sal6");
        data.m_kind = CBackupWriter::kChosenFile;
    });
    TestUi().ExpectMessage(40006);
    EXPECT_EQ(BackupSave("payroll|%1.sal6|%1.ecs/n", m_dir.c_str(), nullptr), 1);
    EXPECT_EQ(ReadHeader(m_dir + "payroll.sk1").NamesList(), "%1.sal6|%1.ecs");

    TestUi().ExpectDialog(4096, platform::kCancel);
    EXPECT_EQ(BackupSave("payroll|%1.sal6", m_dir.c_str(), nullptr), 0);
}

// A removable medium mounted is offered; the backup goes onto it under the
// document's name, and the next backup proposes that place first.
TEST_F(BackupTest, BackupOntoARemovableMediumIsProposedNextTime)
{
    const std::string stick = m_dir + "CLE USB";
    std::filesystem::create_directory(stick);
    // The volume list is set for the whole program and this function refers to the local stick, so
    // it must be taken back before the test ends.
    platform::SetRemovableVolumes([&] { return std::vector<std::string>{stick}; });
    TestUi().ExpectDialog(4096, platform::kOk, [&](platform::DialogState& state) {
        auto& data = dynamic_cast<CBackupDlgState&>(state);
        EXPECT_TRUE(data.VolumesEnabled());
        EXPECT_EQ(data.m_volume, stick);
        data.m_kind = CBackupWriter::kFloppy;
    });
    TestUi().ExpectMessage(40006);
    EXPECT_EQ(BackupSave("payroll|%1.sal6", m_dir.c_str(), nullptr), 1);
    EXPECT_EQ(ReadHeader(stick + "/payroll.sk1").NamesList(), "%1.sal6");

    // With the stick no longer listed, the place of the last backup comes back as a chosen file
    // instead of a volume. This part therefore relies on the backup above having been made.
    platform::SetRemovableVolumes([] { return std::vector<std::string>(); });
    TestUi().ExpectDialog(4096, platform::kCancel, [&](platform::DialogState& state) {
        auto& data = dynamic_cast<CBackupDlgState&>(state);
        EXPECT_FALSE(data.VolumesEnabled());
        EXPECT_EQ(data.m_kind, CBackupWriter::kChosenFile);
        EXPECT_EQ(data.m_destination, stick + "/payroll.sk1");
    });
    EXPECT_EQ(BackupSave("payroll|%1.sal6", m_dir.c_str(), nullptr), 0);
    platform::SetRemovableVolumes(nullptr);
}

TEST_F(BackupTest, InteractiveBackupAsksForAMissingRequiredFile)
{
    TestUi().ExpectDialog(4096, platform::kOk, [](platform::DialogState& state) {
        dynamic_cast<CBackupDlgState&>(state).m_kind = CBackupWriter::kChosenFile;
    });
    // Cancelling this message gives up the backup, yet the call still gives 1, so a 1 alone does
    // not prove that an archive exists.
    TestUi().ExpectMessage(40119, platform::kCancel);
    EXPECT_EQ(BackupSave("payroll|%1.sal6|%1.missing", m_dir.c_str(), nullptr), 1);
    EXPECT_FALSE(PathExists(m_dir + "payroll.sk1"));
}

// A backup that finds none of the files it was asked for says so and
// writes nothing: it wrote an archive of no file and called it a success.
// Here the list names the payroll file otherwise than it is spelt, and
// only its optional exchange file is found.
TEST_F(BackupTest, ABackupThatFindsNoneOfItsFilesFailsWithAMessage)
{
    // The case of the letters matters here: SetUp writes payroll.sal6, so %1.SAL6 finds nothing.
    const std::string set = "payroll|%1.SAL6|%1.ecs/n";
    TestUi().ExpectMessage(40135);
    EXPECT_EQ(Quiet(m_dir + "quiet.sk1", set), 0);
    // The message must name the full path that was looked for, with %1 already replaced.
    EXPECT_NE(TestUi().Boxes().back().text.find(m_dir + "payroll.SAL6"), std::string::npos);

    TestUi().ExpectDialog(4096, platform::kOk, [](platform::DialogState& state) {
        dynamic_cast<CBackupDlgState&>(state).m_kind = CBackupWriter::kChosenFile;
    });
    TestUi().ExpectMessage(40135);  // not asked whether to go on without it, nor said done
    BackupSave(set.c_str(), m_dir.c_str(), nullptr);

    TestUi().ExpectMessage(40135);
    EXPECT_EQ(AutoSaveBackup((m_dir + "payroll.SAL6").c_str(), set.c_str(), m_dir.c_str(), "help.hlp"), 0);
    EXPECT_TRUE(TestUi().Verify());
    // One path for each call above: the quiet, the interactive and the automatic backup, the last
    // of them in the folder payroll.sav.
    for (const char* archive : {"quiet.sk1", "payroll.sk1", "payroll.sav/Autosave0.sk1"})
        EXPECT_FALSE(PathExists(m_dir + archive)) << archive;

    // Optional files alone, when one of them is found, are backed up.
    EXPECT_EQ(Quiet(m_dir + "exchange.sk1", "payroll|%1.ecs/n|%1.ecd/n"), 1);
    // The exchange file is listed with its 8 bytes and the missing one with -1, so one file found
    // is enough.
    EXPECT_EQ(ReadHeader(m_dir + "exchange.sk1").m_sizes, (std::vector<int32_t>{8, -1}));
}

}  // namespace
