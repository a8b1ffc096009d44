// Opening, saving and closing a payroll file under the safe-save protocol,
// with the recovery choices, the working save and the file passwords; and a
// station killed at each step of a save.
#include "duzazore/document/CDocumentStorage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CFilePasswords.h"
#include "duzazore/document/CMotDePasseState.h"
#include "duzazore/document/COldFileDlgState.h"
#include "duzazore/document/tests/ControlOnlyPosting.h"
#include "duzazore/document/CRecalcDlgState.h"
#include "duzazore/document/DocumentEquality.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/StoredDocumentTest.h"
#include "kestrom/CAskIfSaveState.h"
#include "kestrom/CSosOpenState.h"
#include "kestrom/PasswordHash.h"
#include "kestrom/RegistryStrings.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

// Links are followed, so a link counts as existing only while what it points to exists; a link
// that leads nowhere is reported absent.
bool Exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

class DocumentStorageTest : public StoredDocumentTest {
protected:
    DocumentStorageTest()
        : StoredDocumentTest("Paie 2024.sal6")
    {
    }

    // What every open gives for a file: its document with the model merged
    // and the company's and groups' values computed.
    std::unique_ptr<CDuzazoreDoc> Loaded(const std::string& path)
    {
        // The result is built without CDocumentStorage, so that comparing it with an opened
        // document checks the open's own steps. The checks in here are EXPECT because ASSERT
        // cannot be used in a function that returns a value.
        auto doc = std::make_unique<CDuzazoreDoc>();
        EXPECT_TRUE(doc->LoadFile(path));
        const std::string& model = CDocumentContext::Get().modelPath;
        CChunkArchive ar;
        EXPECT_EQ(ar.Open(model, true), 0);
        // The second pass reads the model into the document already loaded; the flag and the path
        // mark it as a merge and not as a load of its own.
        doc->SerializeDocument(ar, true, model);
        ar.Close();
        // The order matters: the clean-up drops entered values that only repeat computed ones, so
        // the computed ones must be there first.
        doc->RecalculateParentGlobals();
        doc->ClearRedundantEnteredValues();
        return doc;
    }

    // The damaged file is refused, the recovery offers its choices, and the
    // previous version is what opens.
    void OpensThePreviousVersionThroughTheRecovery()
    {
        // The caller must already have damaged m_path and put a good file under its previous
        // version's name. The expectations are queued in the order the open meets them: first the
        // refusal, then the recovery dialog, where choice 3 is the previous version.
        TestUi().ExpectMessage(CDuzazoreDoc::kMsgBadFormat);
        TestUi().ExpectDialog(CSosOpenState::kTemplate, platform::kOk,
                              [](platform::DialogState& s) { dynamic_cast<CSosOpenState&>(s).Select(3); });
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        // The expected document is read from the previous version's file and not from m_written,
        // so the check also holds when a test has changed m_written in the meantime.
        EXPECT_EQ(CompareDocuments(*Loaded(CDocumentStorage::PreviousVersion(m_path)), doc),
                  std::vector<std::string>());
        EXPECT_TRUE(TestUi().Verify());
    }

    // Writes the document uncompressed (the reader takes both), with
    // another format version.
    void WriteRaw(const CDuzazoreDoc& doc, int16_t build = CDuzazoreDoc::kFormatBuild)
    {
        // The build number lies four bytes into the data of the version chunk, low byte first:
        // build 40 is written as 0x28 0x00. Going through uint16_t keeps the high byte right for a
        // negative number too.
        WriteRawPatched(doc, "VERS", CChunkArchive::kHeaderSize + 4,
                        {char(build & 0xFF), char(uint16_t(build) >> 8)});
    }
    // Writes the document uncompressed with the bytes after the given
    // occurrence of find (at offset from it) replaced.
    void WriteRawPatched(const CDuzazoreDoc& doc, const std::string& find, size_t offset,
                         const std::string& bytes, int occurrence = 1)
    {
        {
            // The archive lives in its own block and is closed there, so that its bytes are on
            // disk before the file is opened again for patching.
            CChunkArchive ar;
            ASSERT_EQ(ar.Open(m_path, false, false), 0);
            // SerializeDocument both reads and writes, so it is not const; the cast lets a test
            // hand in a const document for writing.
            const_cast<CDuzazoreDoc&>(doc).SerializeDocument(ar);
            ar.Close();
        }
        // Opening for reading and writing without truncation keeps the content, so the patch
        // overwrites bytes in place and the lengths stored in the chunks still match the file.
        std::fstream file(m_path, std::ios::in | std::ios::out | std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Occurrences are counted from 1, and each further search starts one byte after the last
        // match. With occurrence 2 the loop runs once and finds the second "LEMP", for instance. A
        // tag that is missing stops the helper before it writes.
        size_t at = content.find(find);
        for (int n = 1; n < occurrence && at != std::string::npos; ++n)
            at = content.find(find, at + 1);
        ASSERT_NE(at, std::string::npos);
        // Reading through buffer iterators sets no end-of-file flag on the stream, so the seek and
        // the write still work after the whole file was read.
        file.seekp(std::streamoff(at + offset));
        file.write(bytes.data(), std::streamsize(bytes.size()));
    }
};

TEST_F(DocumentStorageTest, OpenSaveAndCloseKeepEveryField)
{
    {
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        EXPECT_EQ(CompareDocuments(*Loaded(m_path), doc), std::vector<std::string>());
        // The two marker files have different lives: the load marker stands only while the file is
        // being read, while ".open" stays until the document is closed.
        EXPECT_FALSE(Exists(CDocumentStorage::LoadMarker(m_path)));
        EXPECT_TRUE(Exists(m_path + ".open"));

        doc.SetYear(2025);
        doc.SetModifiedFlag(1);
        ASSERT_TRUE(storage.OnSaveDocument(m_path));
        EXPECT_FALSE(doc.IsModified());
        ASSERT_TRUE(storage.OnCloseDocument());
        EXPECT_FALSE(Exists(m_path + ".open"));
        EXPECT_TRUE(Exists(CDocumentStorage::PreviousVersion(m_path)));  // the file before the save
    }
    CDuzazoreDoc reread;
    CDocumentStorage storage(reread);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    EXPECT_EQ(reread.GetYear(), 2025);
    CDuzazoreDoc previous;
    ASSERT_TRUE(previous.LoadFile(CDocumentStorage::PreviousVersion(m_path)));
    // The previous version is read with LoadFile alone, without the merge of the model, so it must
    // equal exactly what the fixture wrote before the save.
    EXPECT_EQ(CompareDocuments(m_written, previous), std::vector<std::string>());
}

TEST_F(DocumentStorageTest, NamesThatOpen)
{
    // The older file holds no valid payroll data. The open succeeds only because it turns to the
    // .sal6 file of the same name and does not read this one.
    std::ofstream(m_dir + "/Paie 2024.sal") << "old";
    // An extension in capitals is accepted, and the document keeps the path as it is spelt on
    // disk.
    std::filesystem::copy_file(m_path, m_dir + "/Autre.SAL6");
    struct Case {
        std::string given;
        bool opens;
        std::string path;
    };
    const Case cases[] = {
        {m_dir + "/Paie 2024.sal", true, m_path},  // the newer file of the same name
        {m_dir + "/Autre.SAL6", true, m_dir + "/Autre.SAL6"},
        {m_dir + "/Paie 2024.txt", false, ""},
    };
    for (const Case& c : cases) {
        // A message has to be announced before the call that shows it, so the expectation is set
        // ahead of the open, and only for the name that is refused.
        if (!c.opens)
            TestUi().ExpectMessage(CDocumentStorage::kMsgNotPayrollFile);
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        EXPECT_EQ(storage.OnOpenDocument(c.given), c.opens) << c.given;
        if (c.opens) {
            EXPECT_EQ(doc.GetPathName(), c.path);
        }
        EXPECT_TRUE(TestUi().Verify());
    }
}

TEST_F(DocumentStorageTest, LeftoverLoadMarkerOffersTheRecovery)
{
    // The marker needs no content: an empty file of that name is enough to say that an earlier
    // load did not finish.
    std::ofstream(CDocumentStorage::LoadMarker(m_path)) << "";
    TestUi().ExpectDialog(CSosOpenState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CSosOpenState&>(s);
        // Choice 0 is the file itself. It stays on offer because a stopped load does not prove
        // that the file is damaged, and here it reads back whole.
        EXPECT_TRUE(state.IsAvailable(0));
        EXPECT_FALSE(state.IsAvailable(3));  // never saved: no previous version
        state.Select(0);
    });
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    EXPECT_EQ(CompareDocuments(*Loaded(m_path), doc), std::vector<std::string>());
    EXPECT_FALSE(Exists(CDocumentStorage::LoadMarker(m_path)));
}

TEST_F(DocumentStorageTest, DamagedFileLeadsToTheRecoveryAndThePreviousVersion)
{
    // No save has been made yet, so the previous version does not exist and is made by hand,
    // before the file is overwritten.
    std::filesystem::copy_file(m_path, CDocumentStorage::PreviousVersion(m_path));
    std::ofstream(m_path, std::ios::trunc) << "damaged";
    OpensThePreviousVersionThroughTheRecovery();
}

// A count of employees or groups past what the file holds is damage: the
// truncated-file message, then the recovery choices; the same file chosen
// there opens with the sets it holds, no blank ones.
TEST_F(DocumentStorageTest, ACountPastTheListsSetsIsDamageWithTheRecoveryChoices)
{
    // Employees and groups are written with the same tag, "LEMP", employees first. The occurrence
    // therefore picks the list whose count is damaged.
    const struct {
        const char* what;
        int occurrence;
    } lists[] = {{"employees", 1}, {"groups", 2}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.what);
        // The count is the first field after the chunk's header. The bytes FF 7F, low byte first,
        // make it 32767, far more than the sets in the file.
        WriteRawPatched(m_written, "LEMP", CChunkArchive::kHeaderSize, "\xFF\x7F", list.occurrence);
        TestUi().ExpectMessage(CDocumentStorage::kMsgTruncated);
        TestUi().ExpectDialog(CSosOpenState::kTemplate, platform::kCancel);
        {
            // The block destroys the document and its storage before the same file is opened a
            // second time.
            CDuzazoreDoc doc;
            CDocumentStorage storage(doc);
            EXPECT_FALSE(storage.OnOpenDocument(m_path));
            ASSERT_TRUE(TestUi().Verify());
        }
        // The cancelled open left its load marker: the recovery comes first.
        TestUi().ExpectDialog(CSosOpenState::kTemplate, platform::kOk,
                              [](platform::DialogState& s) { dynamic_cast<CSosOpenState&>(s).Select(0); });
        TestUi().ExpectMessage(CDocumentStorage::kMsgTruncated);
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        // The count is that of the sets really read, not the 32767 the file claims.
        EXPECT_EQ(doc.GetEmployeeCount(), m_written.GetEmployeeCount());
        // With the employees' count damaged, reading goes wrong before the groups are reached, so
        // their number is checked only when the groups' own count is the damaged one.
        if (list.occurrence == 2) {  // the groups follow the employees
            EXPECT_EQ(doc.GetGroupCount(), m_written.GetGroupCount());
        }
        ASSERT_TRUE(TestUi().Verify());
        EXPECT_TRUE(storage.OnCloseDocument());
    }
}

// A file is taken whole only when read to its verified end: an end tag that
// is not where its chunk's length says, or data left after the stream, give
// the damaged-file message and the recovery choices; a trailer that fails
// (check sum or length) is met by the read of the last bytes: not the
// format's message, with the recovery choices too.
TEST_F(DocumentStorageTest, AFileNotReadToItsVerifiedEndIsDamaged)
{
    // The bytes are taken by value, so each case damages its own copy and the intact original
    // stays usable for the last loop.
    const auto flipped = [](std::string bytes, size_t at) {
        bytes[at] ^= 0x01;
        return bytes;
    };
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // Replacing "VERS" with itself changes nothing; the call is used to get a plain, uncompressed
    // file.
    WriteRawPatched(m_written, "VERS", 0, "VERS");
    const std::string raw = read(m_path);
    std::string endTag(4, '\0');
    // An end tag is its chunk's tag with the bits of each letter inverted: 'L', 0x4C, becomes
    // 0xB3. The mask keeps the result within one byte. The first match in the plain file is the
    // place that gets damaged.
    for (int i = 0; i < 4; ++i)
        endTag[size_t(i)] = char(~"LVAL"[i] & 0xFF);
    const size_t firstEnd = raw.find(endTag);
    ASSERT_NE(firstEnd, std::string::npos);
    ASSERT_TRUE(m_written.SaveFile(m_path));
    // A gzip stream ends with eight bytes, the check sum and then the length, four bytes each.
    // Size less 8 is therefore the first byte of the check sum and size less 4 the first byte of
    // the length.
    const std::string gzip = read(m_path);
    const struct {
        const char* what;
        std::string file;
        int message;
    } cases[] = {
        {"a bit flipped in an end tag", flipped(raw, firstEnd), CDocumentStorage::kMsgTruncated},
        {"bytes after the stream", gzip + "reste", CDocumentStorage::kMsgTruncated},
        {"bytes after a plain stream", raw + std::string(8, '\0'), CDocumentStorage::kMsgTruncated},
        {"a bit flipped in the check sum", flipped(gzip, gzip.size() - 8), int(CDuzazoreDoc::kMsgBadFormat)},
        {"a bit flipped in the length", flipped(gzip, gzip.size() - 4), int(CDuzazoreDoc::kMsgBadFormat)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cancelled open of the case before leaves its load marker. Without this removal the
        // recovery would be offered before the file is read, and the expected message would not
        // come first.
        std::filesystem::remove(CDocumentStorage::LoadMarker(m_path));
        std::ofstream(m_path, std::ios::binary | std::ios::trunc)
            .write(c.file.data(), std::streamsize(c.file.size()));
        TestUi().ExpectMessage(c.message);
        TestUi().ExpectDialog(CSosOpenState::kTemplate, platform::kCancel);
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        EXPECT_FALSE(storage.OnOpenDocument(m_path));
        ASSERT_TRUE(TestUi().Verify());
    }
    // The intact files, compressed or plain, open without a word.
    for (const std::string* intact : {&gzip, &raw}) {
        // The last damaged case was cancelled as well, so its marker has to go before an open
        // without a word can be expected.
        std::filesystem::remove(CDocumentStorage::LoadMarker(m_path));
        std::ofstream(m_path, std::ios::binary | std::ios::trunc)
            .write(intact->data(), std::streamsize(intact->size()));
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        EXPECT_TRUE(storage.OnOpenDocument(m_path));
        EXPECT_TRUE(storage.OnCloseDocument());
    }
}

// A year read that the calendar does not handle is a damaged file: it is
// refused naming the year, and the open offers the recovery; a new year is
// never made from it. The calendar's first and last years open.
TEST_F(DocumentStorageTest, AFileOfAYearTheCalendarDoesNotHandleIsRefused)
{
    // The years just outside both ends, 1899 and 2100, stand beside the ends themselves, 1900 and
    // 2099, so that a limit wrong by one year shows up. 256 and -1 are values far from any year in
    // use.
    for (const int year : {256, 1899, 2100, -1, 1900, 2099}) {
        SCOPED_TRACE(year);
        const bool handled = year == 1900 || year == 2099;
        m_written.SetYear(year);
        ASSERT_TRUE(m_written.SaveFile(m_path));
        std::filesystem::remove(CDocumentStorage::LoadMarker(m_path));
        if (!handled) {
            // The box is recognised here by the year in its text alone; its message number is
            // compared after the open.
            TestUi().ExpectMessageText(std::to_string(year));
            TestUi().ExpectDialog(CSosOpenState::kTemplate, platform::kCancel);
        }
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        EXPECT_EQ(storage.OnOpenDocument(m_path), handled);
        ASSERT_TRUE(TestUi().Verify());
        if (handled) {
            EXPECT_EQ(doc.GetYear(), year);
            EXPECT_TRUE(storage.OnCloseDocument());
            continue;
        }
        EXPECT_EQ(TestUi().Boxes().back().stringNumber, int(CDuzazoreDoc::kMsgYearNotHandled));
        // LoadFile on its own, without the storage, has to refuse the file too and give the same
        // message, because a reader that skips the storage has no recovery dialog to stop it.
        TestUi().ExpectMessage(CDuzazoreDoc::kMsgYearNotHandled);
        CDuzazoreDoc source;
        EXPECT_FALSE(source.LoadFile(m_path));
        ASSERT_TRUE(TestUi().Verify());
    }
}

// A new year stopped before its file took its name left that file, salaries
// and all, beside the old year: opening a file of the folder removes it. A
// file still being written (held by its writer) stays, as do a user's file
// named like a part of the file, a link to a leftover and another user's.
TEST_F(DocumentStorageTest, AStoppedNewYearsFileIsRemovedByTheNextOpen)
{
    const std::string folder = m_path.substr(0, m_path.find_last_of('/') + 1);
    // An unfinished file's name starts with a dot and ends in ".part~" and six characters. The
    // user's file below has neither the dot nor the tilde and must not be taken for one.
    const std::string left = folder + ".Paie 2025.sal6.part~Ab12Cd";
    const std::string writing = folder + ".Paie 2026.sal6.part~Xy34Zw";
    const std::string users = folder + "Paie.sal6.part-backup";
    const std::string link = folder + ".Paie 2027.sal6.part~Zz99Aa";
    const std::string others = folder + ".Paie 2028.sal6.part~Ot45Hr";
    for (const std::string& name : {left, writing, users, others})
        norvale::testing::WriteFileBytes(name, "salaires");
    // The link bears the name of a leftover but points to the user's file. The check at the end
    // follows it, so both the link and its target have to survive.
    ASSERT_EQ(symlink(users.c_str(), link.c_str()), 0);
    // Only the superuser gives a file away (as CI runs): elsewhere it is one's own.
    const bool givenAway = chown(others.c_str(), geteuid() + 1, gid_t(-1)) == 0;
    // flock accepts a descriptor opened for reading only. The lock belongs to this opening of the
    // file, so it conflicts with another opening even within the same process, and the test can
    // play the writer itself.
    const int held = open(writing.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    EXPECT_TRUE(storage.OnCloseDocument());
    // The lock is held until the open and the close are over, because releasing it earlier would
    // turn the file into a leftover that may be removed.
    close(held);
    EXPECT_FALSE(Exists(left));
    for (const std::string& name : {writing, users, link})
        EXPECT_TRUE(Exists(name)) << name;
    EXPECT_EQ(Exists(others), givenAway);
}

TEST_F(DocumentStorageTest, WorkingSaveIsReadAndMarksTheDocumentModified)
{
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    {
        // The working save lies beside the working copy, which the protocol names.
        CDuzazoreDoc probe;
        // The path of the working save is known only to a storage that has opened the file, so a
        // first document opens it, gives the name and closes again.
        CDocumentStorage named(probe);
        ASSERT_TRUE(named.OnOpenDocument(m_path));
        const std::string workingSave = named.WorkingSave();
        ASSERT_TRUE(
            named.OnCloseDocument());  // a close deletes the working save: this one is left by a crash
        CDuzazoreDoc newer;
        Fill(newer);
        newer.SetYear(2030);
        // The folder of the working save may have gone with the close; create_directories makes it
        // if needed and does nothing if it is still there.
        std::filesystem::create_directories(std::filesystem::path(workingSave).parent_path());
        ASSERT_TRUE(newer.SaveFile(workingSave));
    }
    TestUi().ExpectMessage(CDocumentStorage::kMsgWorkingSave);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    EXPECT_EQ(doc.GetYear(), 2030);
    // What is shown comes from the working save and is not yet in the payroll file, so the
    // document has to count as modified or closing it would lose the year 2030.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(TestUi().Verify());
    ASSERT_TRUE(storage.OnSaveDocument(m_path));
    EXPECT_FALSE(Exists(storage.WorkingSave()));  // deleted by the save
}

// A file whose name the file system gives in UTF-8 ("Löhne"): the messages
// that name it show it as it is called, never its bytes read one by one.
class AccentedStorageTest : public StoredDocumentTest {
protected:
    AccentedStorageTest()
        : StoredDocumentTest("L\xC3\xB6hne 2027.sal6")
    {
    }
    // The box's text names the file as the clerk reads it.
    static void ExpectNamed(const std::string& text)
    {
        // The path holds the letter as the two UTF-8 bytes C3 B6, while the box's text holds it as
        // the single byte F6. Finding no C3 shows that no UTF-8 bytes were passed on unconverted.
        EXPECT_NE(text.find("L\xF6hne 2027.sal6"), std::string::npos) << text;
        EXPECT_EQ(text.find("\xC3"), std::string::npos) << text;
    }
};

TEST_F(AccentedStorageTest, MessagesNameTheFileAsTheFileSystemDoes)
{
    std::string workingSave;
    {
        CDuzazoreDoc probe;
        CDocumentStorage named(probe);
        ASSERT_TRUE(named.OnOpenDocument(m_path));
        workingSave = named.WorkingSave();
        ASSERT_TRUE(named.OnCloseDocument());
    }
    CDuzazoreDoc newer;
    Fill(newer);
    std::filesystem::create_directories(std::filesystem::path(workingSave).parent_path());
    ASSERT_TRUE(newer.SaveFile(workingSave));
    // The probe is a plain function pointer, so the lambda can capture nothing; a static variable
    // is the way to hand it a value.
    static uint32_t probed;
    probed = 10;
    CDocumentStorage::SetFreeSpaceProbe([](const char*) { return probed; });
    // Ten is below the limit of 1000, so the warning about the disk comes first and the notice of
    // the working save second. The latter is thus the last box, whose text is checked below.
    TestUi().ExpectMessage(CDocumentStorage::kMsgDiskLow);
    TestUi().ExpectMessage(CDocumentStorage::kMsgWorkingSave);
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    ASSERT_TRUE(TestUi().Verify());
    ExpectNamed(TestUi().Boxes().back().text);
    // The probe is removed before the second open, which would otherwise give the disk warning as
    // well.
    CDocumentStorage::SetFreeSpaceProbe(nullptr);

    // The first document is still open, which makes the file in use for the second; the answer No
    // ends that open.
    TestUi().ExpectMessage(CDocumentStorage::kMsgInUse, platform::kNo);
    CDuzazoreDoc second;
    CDocumentStorage secondStorage(second);
    EXPECT_FALSE(secondStorage.OnOpenDocument(m_path));
    ASSERT_TRUE(TestUi().Verify());
    ExpectNamed(TestUi().Boxes().back().text);
    ASSERT_TRUE(storage.OnCloseDocument());

    // The folder's name ends in .sal6, so it is refused for being a folder and not for its
    // extension.
    const std::string folder = m_dir + "/L\xC3\xB6hne 2027 Ordner.sal6";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    TestUi().ExpectMessage(CDocumentStorage::kMsgFolder);
    CDuzazoreDoc none;
    CDocumentStorage noneStorage(none);
    EXPECT_FALSE(noneStorage.OnOpenDocument(folder));
    ASSERT_TRUE(TestUi().Verify());
    EXPECT_NE(TestUi().Boxes().back().text.find("L\xF6hne 2027 Ordner.sal6"), std::string::npos);
}

TEST_F(DocumentStorageTest, ReadOnlyFileIsSavedOnlyUnderAnotherName)
{
    chmod(m_path.c_str(), 0444);
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    TestUi().ExpectMessage(CDocumentStorage::kMsgReadOnly);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    EXPECT_TRUE(doc.IsReadOnly());
    // The refusal of the file's own name brings no box: the only message expected in this test is
    // the one at the open.
    EXPECT_FALSE(storage.OnSaveDocument(m_path));
    const std::string other = m_dir + "/Copie.sal6";
    EXPECT_TRUE(storage.OnSaveDocument(other, true));
    ASSERT_TRUE(storage.OnCloseDocument());
    EXPECT_TRUE(Exists(other));
    EXPECT_TRUE(TestUi().Verify());
}

mode_t ModeOf(const std::string& path)
{
    // The mask keeps the setuid, setgid and sticky bits as well as the nine permission bits. A
    // file that cannot be examined gives 0, which equals none of the modes the tests expect.
    struct stat st { };
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A save keeps the permissions the owner gave the file, whatever the umask,
// and its previous version is no more readable than it; a new file holds
// salaries and is its owner's only, or its group's too in a folder shared by
// group.
TEST_F(DocumentStorageTest, SavesKeepThePermissionsAndNewFilesArePrivate)
{
    // This umask takes all rights of group and others from a newly made file: 0640 would become
    // 0600. Modes 0640 and 0664 can survive the save only if they are set expressly.
    const mode_t umaskBefore = umask(077);
    for (const mode_t mode : {0600, 0640, 0664}) {
        ASSERT_EQ(chmod(m_path.c_str(), mode), 0);
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        doc.SetModifiedFlag(1);
        ASSERT_TRUE(storage.OnSaveDocument(m_path));
        ASSERT_TRUE(storage.OnCloseDocument());
        EXPECT_EQ(ModeOf(m_path), mode);
        // The check keeps the bits the previous version has beyond the file's own. For 0640, a
        // previous version of 0644 would leave 0004 and fail, while 0600 leaves 0 and passes.
        EXPECT_EQ(ModeOf(CDocumentStorage::PreviousVersion(m_path)) & ~mode, 0u) << std::oct << mode;
    }
    // Under this more usual umask a file made without care would come out as 0644, readable by
    // all, so the 0600 expected below has to come from the save itself.
    umask(022);
    const std::string shared = m_dir + "/commun";
    ASSERT_EQ(mkdir(shared.c_str(), 0770), 0);
    // mkdir's mode is reduced by the umask, here to 0750, so the wanted mode is set by a separate
    // chmod. The leading 2 is the setgid bit that makes the folder one shared by its group, hence
    // 0660 for the file in it.
    ASSERT_EQ(chmod(shared.c_str(), 02770), 0);
    for (const auto& [path, mode] :
         {std::pair{m_dir + "/Copie.sal6", 0600}, {shared + "/Copie.sal6", 0660}}) {
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        ASSERT_TRUE(storage.OnSaveDocument(path, true));
        ASSERT_TRUE(storage.OnCloseDocument());
        EXPECT_EQ(ModeOf(path), mode_t(mode)) << path;
    }
    // The umask belongs to the whole process, so the value found at the start is put back for the
    // tests that follow.
    umask(umaskBefore);
}

// A file reached through a symbolic link opens as the file it names: with
// its lock and marker, writable unless the file itself is read-only; a save
// replaces the file and leaves the link.
TEST_F(DocumentStorageTest, AFileReachedThroughALinkOpensAsTheFileItNames)
{
    const std::string link = m_dir + "/Lien.sal6";
    ASSERT_EQ(symlink(m_path.c_str(), link.c_str()), 0);
    // The canonical path resolves links in the folders above as well, so the comparison holds even
    // when the test's root is itself reached through a link.
    const std::string real = std::filesystem::canonical(m_path).string();
    {
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(link));
        EXPECT_FALSE(doc.IsReadOnly());
        EXPECT_EQ(doc.GetPathName(), real);
        EXPECT_TRUE(Exists(real + ".open"));
        doc.SetYear(2025);
        doc.SetModifiedFlag(1);
        // The save uses the document's own path, which is already the real file's. Renaming a new
        // file onto the link's name would replace the link by a file, which the next check rules
        // out.
        ASSERT_TRUE(storage.OnSaveDocument(doc.GetPathName()));
        ASSERT_TRUE(storage.OnCloseDocument());
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(Loaded(link)->GetYear(), 2025);
    }
    chmod(m_path.c_str(), 0444);
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    TestUi().ExpectMessage(CDocumentStorage::kMsgReadOnly);
    ASSERT_TRUE(storage.OnOpenDocument(link));
    EXPECT_TRUE(doc.IsReadOnly());
    EXPECT_TRUE(TestUi().Verify());
}

// A name that leads nowhere, to itself or to a folder is said for what it
// is: nothing is offered read-only, and nothing is made beside it.
TEST_F(DocumentStorageTest, ANameThatIsNoFileIsSaidForWhatItIs)
{
    const std::string nowhere = m_dir + "/Nulle part.sal6";
    const std::string loop = m_dir + "/Boucle.sal6";
    const std::string folder = m_dir + "/Dossier.sal6";
    const std::string toFolder = m_dir + "/Vers dossier.sal6";
    ASSERT_EQ(symlink((m_dir + "/Absent.sal6").c_str(), nowhere.c_str()), 0);
    // A link to itself can be made because symlink does not look at its target; the endless loop
    // shows up only when the name is followed.
    ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(symlink(folder.c_str(), toFolder.c_str()), 0);
    // The listing is taken once all four names exist and is compared after each open, so a marker,
    // lock or copy left beside any of them is noticed.
    const std::string listing = norvale::testing::FolderListing(m_dir);
    const struct {
        const std::string& name;
        int message;
    } cases[] = {
        {nowhere, CDocumentStorage::kMsgLinkNowhere},
        {loop, CDocumentStorage::kMsgLinkLoop},
        {toFolder, CDocumentStorage::kMsgFolder},
        {folder, CDocumentStorage::kMsgFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestUi().ExpectMessage(c.message);
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        EXPECT_FALSE(storage.OnOpenDocument(c.name));
        EXPECT_TRUE(TestUi().Verify());
        // The name is compared from its last slash on, so the check does not depend on how the box
        // shows the folders before it.
        EXPECT_NE(TestUi().Boxes().back().text.find(c.name.substr(c.name.rfind('/'))), std::string::npos);
        EXPECT_EQ(norvale::testing::FolderListing(m_dir), listing);
    }
}

TEST_F(DocumentStorageTest, ConsultationPasswordWritesNothing)
{
    m_written.SetPassword(CDuzazoreDoc::kPasswordConsultation, MakePasswordHash("LIRE", 1000));
    m_written.SetPassword(CDuzazoreDoc::kPasswordModification, MakePasswordHash("MOD", 1000));
    ASSERT_TRUE(m_written.SaveFile(m_path));
    TestUi().ExpectDialog(CMotDePasseState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        // The password was set in capitals and is typed in small letters: case does not count.
        // Giving the consultation password, not the modification one, is what makes the document
        // read-only.
        dynamic_cast<CMotDePasseState&>(s).m_entry = "lire";
    });
    TestUi().ExpectMessage(CDocumentStorage::kMsgReadOnly);
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    EXPECT_FALSE(doc.AreChangesAllowed());
    const auto before = std::filesystem::last_write_time(m_path);
    EXPECT_FALSE(storage.OnSaveDocument(m_path));
    // This is stricter than a file that is merely read-only, which may be saved under another
    // name: with the consultation password that is refused too, and no file is made.
    EXPECT_FALSE(storage.OnSaveDocument(m_dir + "/Copie.sal6", true));
    EXPECT_FALSE(Exists(m_dir + "/Copie.sal6"));
    EXPECT_EQ(std::filesystem::last_write_time(m_path), before);
    EXPECT_TRUE(TestUi().Verify());
}

TEST_F(DocumentStorageTest, OlderScrambledPasswordIsAcceptedAndSavedAsAHash)
{
    // ScrambleString changes its argument in place. The result is stored as an older file would
    // hold it, in place of a hash.
    std::string scrambled = "MOD";
    ScrambleString(scrambled);
    m_written.SetPassword(CDuzazoreDoc::kPasswordModification, scrambled);
    ASSERT_TRUE(m_written.SaveFile(m_path));
    TestUi().ExpectDialog(CMotDePasseState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        dynamic_cast<CMotDePasseState&>(s).m_entry = "Mod";
    });
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    // Nothing was modified and the save is still needed: it is what replaces the scrambled form in
    // the file by a hash.
    ASSERT_TRUE(storage.OnSaveDocument(m_path));
    ASSERT_TRUE(storage.OnCloseDocument());
    CDuzazoreDoc reread;
    ASSERT_TRUE(reread.LoadFile(m_path));
    EXPECT_TRUE(IsPasswordHash(reread.GetPassword(CDuzazoreDoc::kPasswordModification)));
}

// The fault point takes a plain function, so the chosen step reaches it through this variable. It
// is set in the forked child only; the parent's copy stays empty.
const char* killAt = "";

void KillAtStep(const char* step)
{
    // SIGKILL cannot be caught, so no destructor or clean-up runs and the files stay just as they
    // were at that step.
    if (std::strcmp(step, killAt) == 0)
        kill(getpid(), SIGKILL);
}

TEST_F(DocumentStorageTest, KilledAtEachStepOfASaveTheFileOpensOldOrNew)
{
    // The new document: the old one with another year (and its save's time).
    const auto old = Loaded(m_path);
    const auto changed = Loaded(m_path);
    // The open recomputes these values after the new year was saved, so the expected document has
    // to go through the same two steps after the change, in the same order.
    changed->SetYear(2031);
    changed->RecalculateParentGlobals();
    changed->ClearRedundantEnteredValues();
    const auto differences = [](const CDuzazoreDoc& a, const CDuzazoreDoc& b) {
        std::vector<std::string> found = CompareDocuments(a, b);
        // The save stamps its own time, which cannot be known beforehand, so this one difference
        // is taken out of the list.
        std::erase(found, std::string("last save time"));
        return found;
    };
    const char* steps[] = {"locked", "worker", "copied", "replaced", "done"};
    for (const char* step : steps) {
        // Each round starts from the old document, since the round before may have left the new
        // one in the file.
        ASSERT_TRUE(m_written.SaveFile(m_path));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CDuzazoreDoc doc;
            CDocumentStorage storage(doc);
            // The exit codes 2, for a failed open, and 3, for a step not reached, are both
            // ordinary exits, so the parent's check for a signal fails on them. _exit skips the
            // exit handlers copied from the parent.
            if (!storage.OnOpenDocument(m_path))
                _exit(2);
            doc.SetYear(2031);
            killAt = step;
            // The fault point is set after the open, so the kill happens in the save or in the
            // close that waits for it, not while the file is being read.
            CSecureSave::SetFaultPoint(KillAtStep);
            storage.OnSaveDocument(m_path);
            storage.OnCloseDocument();
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << step;

        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        // No message is expected here: the lock and marker of the killed process must not be taken
        // for a station still at work.
        ASSERT_TRUE(storage.OnOpenDocument(m_path)) << step;
        const bool isNew = doc.GetYear() == 2031;
        EXPECT_EQ(differences(isNew ? *changed : *old, doc), std::vector<std::string>()) << step;
        // "replaced" is the turning point: a kill at "locked", "worker" or "copied" leaves the old
        // year, and one at "replaced" or "done" leaves 2031. A mixture would already have failed
        // the comparison above.
        EXPECT_EQ(isNew, std::strcmp(step, "replaced") == 0 || std::strcmp(step, "done") == 0) << step;
        ASSERT_TRUE(storage.OnCloseDocument());
        EXPECT_TRUE(TestUi().Verify());
    }
}

}  // namespace

namespace {

TEST_F(DocumentStorageTest, FileInUseElsewhereOpensForConsultation)
{
    CDuzazoreDoc first;
    CDocumentStorage firstStorage(first);
    ASSERT_TRUE(firstStorage.OnOpenDocument(m_path));
    for (const int answer : {int(platform::kNo), int(platform::kYes)}) {
        // No gives up the open. Yes opens the document read-only and is followed by the read-only
        // notice, so that answer brings two boxes.
        TestUi().ExpectMessage(CDocumentStorage::kMsgInUse, answer);
        if (answer == platform::kYes)
            TestUi().ExpectMessage(CDocumentStorage::kMsgReadOnly);
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        EXPECT_EQ(storage.OnOpenDocument(m_path), answer == platform::kYes);
        EXPECT_EQ(doc.IsReadOnly(), answer == platform::kYes);
        EXPECT_TRUE(TestUi().Verify());
    }
    EXPECT_TRUE(Exists(m_path + ".open"));  // still the first station's
}

TEST_F(DocumentStorageTest, SuiteModeSavesUnderTheSuiteName)
{
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    // The mode is switched on after the open, so the file is read under its ordinary name and only
    // the save adds "-vk" to it.
    CDocumentContext::Get().suiteMode = true;
    ASSERT_TRUE(storage.OnSaveDocument(m_path));
    ASSERT_TRUE(storage.OnCloseDocument());
    EXPECT_TRUE(Exists(m_path + "-vk"));
}

TEST_F(DocumentStorageTest, SaveModifiedAnswers)
{
    struct Case {
        int answer;        // of the save prompt; 0: not modified, no prompt
        int confirmation;  // of the always-save notice, 0: none
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {0, 0, true, false},
        {platform::kNo, 0, true, false},
        {platform::kCancel, 0, false, false},
        {platform::kYes, 0, true, true},
        {CAskIfSaveState::kAlways, platform::kCancel, false, false},
        {CAskIfSaveState::kAlways, platform::kOk, true, true},
    };
    for (const Case& c : cases) {
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        // The year is changed in every case, even where the document is not marked as modified, so
        // that reading the file again shows whether a save took place.
        doc.SetYear(2040);
        doc.SetModifiedFlag(c.answer != 0);
        if (c.answer)
            TestUi().ExpectDialog(CAskIfSaveState::kTemplate, c.answer);
        if (c.confirmation)
            TestUi().ExpectMessage(CDocumentStorage::kMsgAlwaysSave, c.confirmation);
        EXPECT_EQ(storage.SaveModified(), c.closes) << c.answer;
        // The setting is kept only when the notice was confirmed: a plain Yes saves without it,
        // and Always followed by Cancel neither saves nor keeps it.
        EXPECT_EQ(doc.GetAlwaysSave(), c.saved && c.confirmation != 0);
        ASSERT_TRUE(storage.OnCloseDocument());
        CDuzazoreDoc reread;
        ASSERT_TRUE(reread.LoadFile(m_path));
        EXPECT_EQ(reread.GetYear() == 2040, c.saved) << c.answer;
        // Some cases leave 2040 in the file, so the original is written back before the next one.
        ASSERT_TRUE(m_written.SaveFile(m_path));
        EXPECT_TRUE(TestUi().Verify());
    }
}

}  // namespace

namespace {

TEST_F(DocumentStorageTest, UnknownDataIsReportedAndGoneAfterSaving)
{
    // A newer version's field after the known ones of the version chunk: the
    // history's end cut off by a zero.
    CDuzazoreDoc newer;
    Fill(newer);
    newer.SetHistory("Historique#champ futur");
    // "Historique" has ten letters, so offset 10 is the '#'. The zero put there ends the text
    // early, and "champ futur" is left over in the chunk as data the reader does not know.
    WriteRawPatched(newer, "Historique#", 10, std::string(1, '\0'));
    TestUi().ExpectMessage(CDocumentStorage::kMsgLostData);
    {
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        ASSERT_EQ(TestUi().Boxes().size(), 1u);
        const std::string text = TestUi().Boxes()[0].text;
        EXPECT_NE(text.find("version 7.1.041"), std::string::npos) << text;
        EXPECT_NE(text.find("version 7.1.069"), std::string::npos) << text;
        EXPECT_EQ(doc.GetHistory(), "Historique");
        // The save writes only the fields that were read, so the leftover text is gone and the
        // second open has nothing to report.
        ASSERT_TRUE(storage.OnSaveDocument(m_path));
        ASSERT_TRUE(storage.OnCloseDocument());
    }
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));  // no second message
    EXPECT_EQ(doc.GetHistory(), "Historique");
    EXPECT_TRUE(TestUi().Verify());
}

TEST_F(DocumentStorageTest, OlderFileOfAnotherInstallationAsksFirst)
{
    CDocumentContext::Get().installation = {"Station A", "", ""};
    struct Case {
        int16_t build;
        const char* installation;  // of the station that opens
        int answer;                // of dialog 278, 0: not asked
    };
    const Case cases[] = {
        {CDuzazoreDoc::kFormatBuild, "Station B", 0},
        {40, "Station A", 0},  // this installation wrote it
        {41, "Station B", 0},
        {40, "Station B", platform::kCancel},
        {40, "Station B", platform::kOk},
    };
    for (const Case& c : cases) {
        // The file is written as Station A in each round and the name is changed before the open.
        // The question comes only when both hold: the build is 40, below 41, and the station that
        // opens is another one.
        CDocumentContext::Get().installation[0] = "Station A";
        WriteRaw(m_written, c.build);
        CDocumentContext::Get().installation[0] = c.installation;
        if (c.answer) {
            TestUi().ExpectDialog(COldFileDlgState::kTemplate, c.answer, [](platform::DialogState& s) {
                const auto& texts = dynamic_cast<COldFileDlgState&>(s).m_texts;
                EXPECT_EQ(texts, (std::array<std::string, 3>{"Paie 2024.sal6", "7.1", "7.1.041"}));
            });
        }
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        // Not being asked counts as opening, since 0 is not the answer Cancel.
        EXPECT_EQ(storage.OnOpenDocument(m_path), c.answer != platform::kCancel) << c.build;
        // Cancel is a choice and not a failed load, so unlike a cancelled recovery it leaves no
        // marker behind.
        EXPECT_FALSE(Exists(CDocumentStorage::LoadMarker(m_path)));
        EXPECT_TRUE(TestUi().Verify()) << c.build << c.installation;
    }
}

TEST_F(DocumentStorageTest, OlderDocumentTakesTheGroupsValues)
{
    const rub::FieldId item = docbuild::Value(9);
    // Muller in the ungrouped group (no value there), Zbinden in "Atelier".
    m_written.GetEmployee(0)->SetValue(Fract64(100), item, -1, 0);
    m_written.GetEmployee(2)->SetValue(Fract64(100), item, -1, 0);
    m_written.FindGroupByNumber(301)->SetValue(Fract64(200), item, -1, 0);
    for (const int16_t version : {13, 14}) {
        // The format's version is a two-byte number six bytes after the start of the tag, low byte
        // first: 13 is written as 0x0D 0x00. It is a different field from the build that WriteRaw
        // changes.
        WriteRawPatched(m_written, "VERS", 6, {char(version), 0});
        if (version < 14) {
            // The clean-up that follows reports what it removed from each employee.
            for (const char* name : {"Muller", "Rochat", "Zbinden"})
                TestUi().ExpectMessageText(name);
        }
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        Fract64 muller;
        Fract64 zbinden;
        doc.GetEmployee(0)->GetValue(muller, item, -1, -2);
        doc.GetEmployee(2)->GetValue(zbinden, item, -1, -2);
        EXPECT_EQ(muller, Fract64(100)) << version;
        // Below version 14 the group's 200 takes the place of Zbinden's own 100, while from 14 on
        // the 100 stands. Muller's group has no value to give, so 100 stays in both rounds.
        EXPECT_EQ(zbinden, Fract64(version < 14 ? 200 : 100)) << version;
        ASSERT_TRUE(storage.OnCloseDocument());
    }
}

TEST_F(DocumentStorageTest, SaveLeavesAnAutomaticBackup)
{
    const std::string configured = m_dir + "/copies/";
    std::filesystem::create_directories(configured);
    struct Case {
        const char* setting;
        std::string generation;
    };
    const Case cases[] = {
        {"", ChangeExtension(m_path, "sav") + "/Autosave0.sk1"},  // beside the document
        {configured.c_str(), configured + "Paie 2024.sav/Autosave0.sk1"},
    };
    for (const Case& c : cases) {
        // The two settings lead to different paths, so the backup left by the first round cannot
        // satisfy the check of the second.
        SetBackupFolder(c.setting);
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        doc.SetYear(2026);
        ASSERT_TRUE(storage.OnSaveDocument(m_path));
        ASSERT_TRUE(storage.OnCloseDocument());  // waits for the copy-back and its backup
        EXPECT_TRUE(Exists(c.generation)) << c.generation;
    }
    // The setting outlasts the test's own objects, so it is emptied again for the tests that
    // follow.
    SetBackupFolder("");
}

TEST_F(DocumentStorageTest, LowDiskIsAWarningOnly)
{
    // The two values lie on either side of the limit: 999 warns and 1000 does not. The open
    // succeeds with both.
    for (const uint32_t freeKb : {999u, 1000u}) {
        static uint32_t probed;
        probed = freeKb;
        CDocumentStorage::SetFreeSpaceProbe([](const char*) { return probed; });
        if (freeKb < 1000)
            TestUi().ExpectMessage(CDocumentStorage::kMsgDiskLow);
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        EXPECT_TRUE(TestUi().Verify());
    }
}

TEST_F(DocumentStorageTest, MissingModelIsReportedAndTheFileOpens)
{
    CDocumentContext::Get().modelPath = m_dir + "/absent.sal6";
    TestUi().ExpectMessage(CDuzazoreDoc::kMsgNoModel);
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    // Loaded() cannot be used here because it expects the model to open. The expected document is
    // therefore built without the merge.
    CDuzazoreDoc expected;
    ASSERT_TRUE(expected.LoadFile(m_path));
    expected.RecalculateParentGlobals();
    // The open clears the entered globals that only repeat computed ones.
    EXPECT_FALSE(CompareDocuments(expected, doc).empty());
    // The comparison just before has to find differences; otherwise the equality after this call
    // would hold even if the open cleared nothing.
    expected.ClearRedundantEnteredValues();
    EXPECT_EQ(CompareDocuments(expected, doc), std::vector<std::string>());
    EXPECT_TRUE(TestUi().Verify());
}

TEST_F(DocumentStorageTest, OpenTakesTheModelsNewVersionOfItsPresentation)
{
    // The stored document holds the model's list as an older model gave it,
    // chosen for printing; the newer model changed that list.
    const CGraList* stored = m_written.GetPresentation(4);
    ASSERT_TRUE(stored->IsModel());
    ASSERT_EQ(m_written.GetPrintPresentationSlot(), 4);
    CDuzazoreDoc model;
    auto changed = std::make_unique<CGraList>();
    // The shared ident is what ties the two lists together: the model has its list in slot 0 and
    // the document in slot 4, so they cannot be matched by slot.
    changed->SetIdent(stored->GetIdent());
    changed->SetNameText("Liste", 0);
    changed->SetCommentText("Sans les lignes vides", 0);
    changed->SetModel(true);
    model.SetPresentation(0, std::move(changed));
    ASSERT_TRUE(model.SaveFile(CDocumentContext::Get().modelPath));

    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    EXPECT_EQ(doc.GetPresentationCount(), 2);
    // The printed list is looked up through the document's print slot and not through the old
    // number 4, so the check holds wherever the merge puts the list.
    const CGraList* printed = doc.GetPresentation(doc.GetPrintPresentationSlot());
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->GetIdent(), stored->GetIdent());
    EXPECT_TRUE(printed->IsModel());
    EXPECT_EQ(printed->GetComment().GetText(0, 0), "Sans les lignes vides");
    // The user's own presentation stays as it was.
    ASSERT_NE(doc.GetPresentation(0), nullptr);
    EXPECT_FALSE(doc.GetPresentation(0)->IsModel());
    EXPECT_EQ(doc.GetPresentation(0)->GetIdent(), m_written.GetPresentation(0)->GetIdent());
}

TEST_F(DocumentStorageTest, ModelThatChangedItemsRecomputesUnderTheNotice)
{
    // No change; a change that gives an item a calculation and marks it; a
    // change with no calculation marked (nothing to compute).
    enum Change { kNone, kCalculation, kNoCalculation };
    for (const Change change : {kNone, kCalculation, kNoCalculation}) {
        SCOPED_TRACE(change);
        int updates = 0;
        // Each round installs a new updater, which replaces the one before and counts into that
        // round's own variable.
        CDuzazoreDoc::SetModelItemUpdater(
            [&](CRubriqueTable& items, CRubriqueTable&, const std::string&, const std::string& source) {
                EXPECT_EQ(source, CDocumentContext::Get().modelPath);
                ++updates;
                if (change == kNone)
                    return;
                if (change == kCalculation) {
                    CRubrique* item = items.FindByNumber(20);
                    std::string tokens;
                    int errorPos = -1;
                    // The calculation is the constant 1, compiled to the form in which an item
                    // keeps its calculation. The mark set after it is what asks for the values to
                    // be computed anew.
                    ASSERT_EQ(1, CompileCalc(nullptr, &items, "1", tokens, errorPos));
                    item->GetField(rub::kValeur)->calcul.SetText(tokens, &items);
                    item->MarkValueResets();
                }
                // The change count tells the open that the model changed something. With no item
                // marked, as in the third round, it must not bring up the notice.
                items.SetChangeCount(1);
            });
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        // The list of views grows over the rounds: none after the first, one after the
        // calculation, and still one after the third, which opens no notice of its own.
        EXPECT_EQ(updates, 1);
        // The views opened so far: the notice only for the calculation.
        ASSERT_EQ(TestUi().Views().size(), size_t(change == kNone ? 0 : 1));
        if (change == kCalculation) {
            EXPECT_EQ(TestUi().Views().back(), CRecalcDlgState::kTemplate);
        }
        // The open uses up the change count, so the changes are not computed again by a later
        // step.
        EXPECT_EQ(doc.GetTable().GetChangeCount(), 0);
        EXPECT_EQ(doc.GetCurrentEmployee(), 0);
        // Without changes the values stay as stored (a change count left in
        // Loaded's items would compute its groups' values otherwise).
        if (change == kNone) {
            EXPECT_EQ(CompareDocuments(*Loaded(m_path), doc), std::vector<std::string>());
        }
    }
}

TEST_F(DocumentStorageTest, SuiteModeOpens)
{
    CDocumentContext::Get().suiteMode = true;
    CDocumentContext::Get().programFolder = m_dir;
    const std::string current = m_dir + "/Paie2024.sal6-vk";
    std::filesystem::copy_file(m_path, current);
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    EXPECT_TRUE(storage.OnOpenDocument(current));
    CDllString value;
    EXPECT_EQ(GetRegistryKey("HKCU,Software\\Norvale\\Tobrin Vavizor ED,OpenZiziduza6", value), 1);
    EXPECT_EQ(value.str(), "6");
    ASSERT_TRUE(storage.OnCloseDocument());

    // A year before the suite's first belongs to the older program.
    const std::string older = m_dir + "/Paie2006.sal6-vk";
    // This copy has the same bytes as the one that opened above and only its name differs, so it
    // is the 2006 in the name that sends it to the older program.
    std::filesystem::copy_file(m_path, older);
    TestUi().ExpectStart("duzazore", false);
    CDuzazoreDoc olderDoc;
    CDocumentStorage olderStorage(olderDoc);
    EXPECT_FALSE(olderStorage.OnOpenDocument(older));
    EXPECT_FALSE(Exists(older + ".open"));
    EXPECT_TRUE(TestUi().Verify());
}

TEST_F(DocumentStorageTest, ReadOnlyOpenHasNoWorkingSaveUntilSavedElsewhere)
{
    TestUi().ExpectMessage(CDocumentStorage::kMsgReadOnly);
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    // The choice is made before the open and has to survive it, although the file itself could be
    // written.
    doc.SetReadOnly(true);  // the open command's choice
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    EXPECT_TRUE(doc.IsReadOnly());
    EXPECT_FALSE(doc.IsWorkingSaveEnabled());
    EXPECT_FALSE(Exists(m_path + ".open"));  // a consultation holds nothing
    const std::string other = m_dir + "/Copie.sal6";
    ASSERT_TRUE(storage.OnSaveDocument(other, true));
    // The copy is a file of the document's own, so the working save that the consultation went
    // without is allowed again.
    EXPECT_TRUE(doc.IsWorkingSaveEnabled());
    EXPECT_TRUE(TestUi().Verify());
}

TEST(DocumentStorageNames, ShortenPath)
{
    struct Case {
        const char* text;
        int limit;
        const char* shortened;
    };
    // A text within the limit comes back unchanged. Otherwise the start, three dots and as many
    // whole last folders as fit are kept: the second result has 39 characters, and "Clients\"
    // would make it 47. When the file name alone is too long it is cut at its front, so the last
    // result has exactly 20.
    const Case cases[] = {
        {"/home/paie/2024.sal6", 42, "/home/paie/2024.sal6"},
        {"C:\\Salaires\\Clients\\Entreprise Dupont\\Paie 2024.sal6", 42,
         "C:\\...\\Entreprise Dupont\\Paie 2024.sal6"},
        {"/srv/partage/salaires/entreprises/dupont/Paie 2024.sal6", 30, "/sr.../dupont/Paie 2024.sal6"},
        {"/srv/Un-nom-de-fichier-beaucoup-trop-long.sal6", 20, "/sr...trop-long.sal6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDocumentStorage::ShortenPath(c.text, c.limit), c.shortened);
}

}  // namespace

namespace {

TEST_F(DocumentStorageTest, LastSaveTimeIsTheFileDateUntilTheFileGivesItsOwn)
{
    const time_t fileDate = 1700000000;
    for (const bool readable : {true, false}) {
        if (!readable) {
            std::ofstream(m_path, std::ios::trunc) << "damaged";
            TestUi().ExpectMessage(CDuzazoreDoc::kMsgBadFormat);
            TestUi().ExpectDialog(CSosOpenState::kTemplate, platform::kCancel);
        }
        const timeval times[2] = {{fileDate, 0}, {fileDate, 0}};
        // The date is set after the file was overwritten, since writing to it would move the date
        // to the present.
        ASSERT_EQ(utimes(m_path.c_str(), times), 0);
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        EXPECT_EQ(storage.OnOpenDocument(m_path), readable);
        // The file's date is taken before the content is read: the stored time replaces it after a
        // good load, and it stays when the file is refused.
        EXPECT_EQ(doc.GetLastSaveTime(), readable ? m_written.GetLastSaveTime() : int32_t(fileDate));
        EXPECT_TRUE(TestUi().Verify());
    }
}

// The posting library's calls, with what the document showed at each.
struct PostingCall {
    std::string path;
    int16_t kind;
    uint32_t stamp;
    bool loadMarker;
    bool modified;
    // The default comparison takes in every field, so comparing two lists of calls checks their
    // order and the state of the document at each call too.
    bool operator==(const PostingCall&) const = default;
};

// With this operator the test library prints a call in words when a comparison fails, not as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const PostingCall& call)
{
    return out << call.path << " kind " << call.kind << " stamp " << call.stamp << " marker "
               << call.loadMarker << " modified " << call.modified;
}

class RecordingPosting : public ControlOnlyPosting {
public:
    RecordingPosting(std::vector<PostingCall>& calls, const CDuzazoreDoc& doc)
        : m_calls(calls)
        , m_doc(doc)
    {
    }
    int Control(const std::string& path, int16_t kind, uint32_t* lastPosting) override
    {
        // The quiet kind comes without a stamp, and its null pointer is recorded as 0. The marker
        // and the modified flag are read during the call, because they change soon after it.
        m_calls.push_back({path, kind, lastPosting ? *lastPosting : 0u,
                           Exists(CDocumentStorage::LoadMarker(path)), m_doc.IsModified() != 0});
        return 0;
    }
    int GetComptaFile(int, std::string&, int&) override { return 0; }

private:
    // The list is held by reference because a new facade is made for each call and soon destroyed;
    // the calls have to outlast it.
    std::vector<PostingCall>& m_calls;
    const CDuzazoreDoc& m_doc;
};

class DocumentPostingTest : public DocumentStorageTest {
protected:
    void SetUp() override
    {
        DocumentStorageTest::SetUp();
        CDocumentContext::Get().postingLibrary = [this] {
            ++m_facades;
            return std::make_unique<RecordingPosting>(m_calls, m_doc);
        };
    }

    CDuzazoreDoc m_doc;
    std::vector<PostingCall> m_calls;
    int m_facades = 0;
};

TEST_F(DocumentPostingTest, LinkedDocumentHandsItsStampToTheExchangeFile)
{
    ASSERT_EQ(m_written.GetSettings().accountingStamp, 4711u);
    CDocumentStorage storage(m_doc);
    ASSERT_TRUE(storage.OnOpenDocument(m_path));
    // Once loaded, while the load marker still stands.
    const PostingCall loaded{m_path, CPostingLibrary::kPayroll, 4711, true, false};
    EXPECT_EQ(m_calls, std::vector<PostingCall>{loaded});

    // A posting moved the stamp on: each save hands the new one on once the
    // working copy is written, before the backup reads the link.
    m_doc.GetSettings().accountingStamp = 4712;
    m_doc.SetModifiedFlag(1);
    ASSERT_TRUE(storage.OnSaveDocument(m_path));
    const std::string other = m_dir + "/Copie.sal6";
    ASSERT_TRUE(storage.OnSaveDocument(other, true));
    // The close waits for the backup of the save, so the quiet call that reads the link is in the
    // list before it is compared.
    ASSERT_TRUE(storage.OnCloseDocument());
    const std::vector<PostingCall> expected = {loaded,
                                               {m_path, CPostingLibrary::kPayroll, 4712, false, false},
                                               {m_path, CPostingLibrary::kPayrollQuiet, 0, false, false},
                                               {other, CPostingLibrary::kPayroll, 4712, false, false},
                                               {other, CPostingLibrary::kPayrollQuiet, 0, false, false}};
    EXPECT_EQ(m_calls, expected);
    // One call comes from the open and two from each of the two saves, the stamp and then the
    // backup's reading of the link: 1 + 2 x 2 = 5.
    EXPECT_EQ(m_facades, 5);  // one facade per call
}

TEST_F(DocumentPostingTest, NoStampWithoutTheLinkNorOnAConsultation)
{
    struct Case {
        bool linked;
        bool readOnly;
        long saveCalls;  // stamps handed on by a save under another name
    };
    // Only the calls that hand a stamp on are counted; the backup's quiet call after a save is
    // left out.
    const auto stamps = [this] {
        return std::count_if(m_calls.begin(), m_calls.end(),
                             [](const PostingCall& call) { return call.kind == CPostingLibrary::kPayroll; });
    };
    // The linked document opened for consultation hands on no stamp at the open, but its save
    // under another name makes a file of its own and hands on one.
    const Case cases[] = {{false, false, 0}, {true, true, 1}};
    for (const Case& c : cases) {
        m_written.GetSettings().accountingLink = c.linked ? 1 : 0;
        ASSERT_TRUE(m_written.SaveFile(m_path));
        m_calls.clear();
        if (c.readOnly)
            TestUi().ExpectMessage(CDocumentStorage::kMsgReadOnly);
        CDuzazoreDoc doc;
        // The recorder has to watch this round's document and not the fixture's m_doc, so the
        // factory is replaced in each round before the open.
        CDocumentContext::Get().postingLibrary = [&] {
            return std::make_unique<RecordingPosting>(m_calls, doc);
        };
        CDocumentStorage storage(doc);
        doc.SetReadOnly(c.readOnly);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        EXPECT_EQ(stamps(), 0) << c.linked;
        ASSERT_TRUE(storage.OnSaveDocument(m_dir + "/Copie.sal6", true));
        EXPECT_EQ(stamps(), c.saveCalls) << c.linked;
        ASSERT_TRUE(storage.OnCloseDocument());
        EXPECT_TRUE(TestUi().Verify());
    }
}

TEST_F(DocumentStorageTest, SameDocumentOpensAgain)
{
    // In the first round the document still holds the file when it is opened again. It must not
    // meet its own lock as another station's, and no in-use message is announced.
    for (const bool closeFirst : {false, true}) {
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        ASSERT_TRUE(storage.OnOpenDocument(m_path));
        if (closeFirst) {
            ASSERT_TRUE(storage.OnCloseDocument());
        }
        ASSERT_TRUE(storage.OnOpenDocument(m_path)) << closeFirst;
        EXPECT_EQ(CompareDocuments(*Loaded(m_path), doc), std::vector<std::string>()) << closeFirst;
        ASSERT_TRUE(storage.OnCloseDocument());
    }
}

TEST_F(DocumentStorageTest, FileFailingAfterItsItemsIsReadAgainFromThePreviousVersion)
{
    // The good copy is made before the long text is added, so it also differs from the damaged
    // file in its content.
    std::filesystem::copy_file(m_path, CDocumentStorage::PreviousVersion(m_path));
    // A long text takes the file past its first block; the second block is
    // damaged, after the items were read.
    m_written.GetCompany()->SetText(std::string(40000, 'x'), docbuild::Special(rub::kSpecialSurname), -1, 0);
    WriteRaw(m_written);
    // The damage below has to fall inside the file. Were the text too short for a second block,
    // the write would only append bytes and the test would prove something else.
    ASSERT_GT(std::filesystem::file_size(m_path), size_t(CChunkArchive::kBlockSize));
    std::fstream(m_path, std::ios::in | std::ios::out | std::ios::binary)
        .seekp(CChunkArchive::kBlockSize)
        .write("XXXX", 4);
    // The first read had already filled the document with items and part of its data. Equality
    // with the previous version shows that nothing of it remains.
    OpensThePreviousVersionThroughTheRecovery();
}

}  // namespace
