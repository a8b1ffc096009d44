/*
 * Takes CSecureSave through opening, saving, backing up and closing documents in a fresh folder,
 * and checks the files it leaves beside them. Reserve takes the ".lock" file, and the host then
 * writes to the working copy named by GetTempName. Finish starts the copy back and gives up the
 * lock, and OkToClose or Close reports how the copy went. The ".open" marker tells other stations
 * that the document is in use and stays until Close. Messages and windows go to TestUi, where an
 * expected message is announced before the call that raises it.
 */
#include "kestrom/CSecureSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "kestrom/CLogState.h"
#include "kestrom/CSavedDocument.h"
#include "kestrom/FileHelpers.h"
#include "platform/SharedFile.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::MakeTestFolder;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestUi;

// Uses lstat, so a symbolic link counts as existing even when its target does not. Any failure of
// the call reads as "does not exist".
bool Exists(const std::string& path)
{
    struct stat st { };
    return lstat(path.c_str(), &st) == 0;
}

// Creates the file or replaces its content. The temporary stream is closed at the end of the
// statement, so the bytes are in the file before the next call looks at it.
void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Keeps the last flag it was given. It starts at 0, so a 1 can only have come from the save.
struct FakeDocument : CSavedDocument {
    void SetModifiedFlag(int modified) override { m_modified = modified; }
    int m_modified = 0;
};

class CSecureSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = MakeTestFolder("docs");
        m_doc = m_dir + "/paie 2024.sal6";
        Write(m_doc, "old");
    }
    // The block writer is set by a free function and not on the save object, so it would outlast a
    // test that an ASSERT leaves early.
    void TearDown() override { SetCopyBlockWriter(nullptr); }

    // Saves text through the protocol, as a host does.
    static void Save(CSecureSave& save, const std::string& doc, const std::string& text)
    {
        // A failed ASSERT returns from this helper only, and the calling test goes on. Reserve has
        // to come first, because the working copy's name is asked for after it.
        ASSERT_EQ(save.Reserve(doc.c_str(), 2, 12), 1);
        Write(save.GetTempName(), text);
        save.FileToCopy(doc.c_str());
        save.Finish(nullptr);
    }

    std::string m_dir;
    std::string m_doc;
};

TEST(CSecureSaveNameTest, WorkingCopyNames)
{
    struct Case {
        const char* temp;
        std::string path;
        int extra;
        std::string expected;
    };
    const std::string longFolder(230, 'a');
    // A path on the temp folder's drive loses its drive, another drive becomes "$d", and a server
    // gets a "$" in front. The last field is the room to keep free behind the name. With 20, 8 +
    // 230 + 1 + 6 + 20 = 265, so six characters go to reach 259. On the network "$srv\" adds five:
    // 8 + 5 + 230 + 1 + 6 + 14 = 264, so five go.
    const Case cases[] = {
        {"c:\\temp\\", "c:\\data\\duzazore 2024.sal6", 0, "c:\\temp\\data\\duzazore 2024.sal6"},
        {"c:\\temp\\", "d:\\data\\duzazore 2024.sal6", 0, "c:\\temp\\$d\\data\\duzazore 2024.sal6"},
        {"c:\\temp\\", "\\\\server\\share\\dir\\x.sal6", 0, "c:\\temp\\$server\\share\\dir\\x.sal6"},
        {"/tmp/u/", "/home/u/data/x.sal6", 8, "/tmp/u/home/u/data/x.sal6"},
        // 8 + 230 + 1 + 6 + 15 reaches 260: the first folder loses characters, down to 259.
        {"c:\\temp\\", "c:\\" + longFolder + "\\x.sal6", 14, "c:\\temp\\" + longFolder + "\\x.sal6"},
        {"c:\\temp\\", "c:\\" + longFolder + "\\x.sal6", 15,
         "c:\\temp\\" + longFolder.substr(1) + "\\x.sal6"},
        {"c:\\temp\\", "c:\\" + longFolder + "\\x.sal6", 20,
         "c:\\temp\\" + longFolder.substr(6) + "\\x.sal6"},
        // On the network the share name is shortened, the server stays.
        {"c:\\temp\\", "\\\\srv\\" + longFolder + "\\x.sal6", 14,
         "c:\\temp\\$srv\\" + longFolder.substr(5) + "\\x.sal6"},
    };
    for (const Case& c : cases) {
        const std::string name = CSecureSave::WorkingCopyName(c.temp, c.path, c.extra);
        EXPECT_EQ(name, c.expected) << c.path.substr(0, 40);
        EXPECT_LT(name.size() + c.extra, 260u);
    }
}

TEST(CSecureSaveNameTest, NameWithoutRoomForFoldersStaysUniqueAndShort)
{
    const std::string temp = "/" + std::string(200, 't') + "/";
    // The temp folder takes 202 characters and the file name 55, so with the 5 to keep free they
    // make 262 before any folder is added. The name must then be replaced by a short one that
    // starts with "$" and keeps the extension. Both paths end in the same file name, so the folder
    // has to influence the result.
    const std::string a =
        CSecureSave::WorkingCopyName(temp, "/data/one/" + std::string(50, 'x') + ".sal6", 5);
    const std::string b =
        CSecureSave::WorkingCopyName(temp, "/data/two/" + std::string(50, 'x') + ".sal6", 5);
    EXPECT_NE(a, b);
    EXPECT_LT(a.size() + 5, 260u);
    EXPECT_EQ(a.substr(0, temp.size() + 1), temp + "$");
    EXPECT_EQ(a.substr(a.size() - 5), ".sal6");
}

TEST_F(CSecureSaveTest, OpenHoldsAndMarksTheDocument)
{
    {
        CSecureSave save;
        ASSERT_EQ(save.Reserve(m_doc.c_str(), 1, 17), 1);
        EXPECT_EQ(save.IsFileLocked(0), 0);
        EXPECT_TRUE(Exists(m_doc + ".lock"));
        save.Finish(nullptr);
        // Finish gives up the lock but leaves the marker: the lock covers the short reservation,
        // the marker the whole time the document is open.
        EXPECT_FALSE(Exists(m_doc + ".lock"));

        // The marker's exact bytes: computer, 0xA6, user, 0xA6, date and one blank.
        const std::string marker = ReadFileBytes(m_doc + ".open");
        const std::string expected = CLogState::Get().ComputerName() + "\xA6" + platform::UserName() + "\xA6";
        // An ASSERT, because substr below throws when the marker is shorter than the expected
        // start.
        ASSERT_EQ(marker.substr(0, expected.size()), expected);
        EXPECT_TRUE(std::regex_match(marker.substr(expected.size()),
                                     std::regex("[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} ")));
        struct stat st { };
        ASSERT_EQ(stat((m_doc + ".open").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0222, 0u);  // read-only

        // Another station sees the document in use, without a message.
        CSecureSave other;
        // Reserving succeeds although the document is in use; only IsFileLocked tells the two
        // cases apart, with 1 instead of 0.
        ASSERT_EQ(other.Reserve(m_doc.c_str(), 1, 17), 1);
        EXPECT_EQ(other.IsFileLocked(0), 1);
        other.Done(1);
        EXPECT_TRUE(Exists(m_doc + ".open"));  // the other's marker is not its to delete
        EXPECT_EQ(other.Close(), 1);
        EXPECT_TRUE(Exists(m_doc + ".open"));
        EXPECT_EQ(save.Close(), 1);
    }
    EXPECT_FALSE(Exists(m_doc + ".open"));
    EXPECT_FALSE(Exists(m_doc + ".lock"));
}

TEST_F(CSecureSaveTest, LeftoverMarkers)
{
    struct Case {
        std::string computer;
        int state;
        bool message;
    };
    const Case cases[] = {
        {CLogState::Get().ComputerName(), 0, false},  // an earlier run of this station: removed silently
        {"POSTE-7", 1, true},
    };
    for (const Case& c : cases) {
        // The literals are split because a hex escape takes in every hex digit that follows, so
        // "\xA6" directly before "2024" would become one oversized character.
        Write(m_doc + ".open", c.computer + "\xA6" + "marie\xA6" + "2024/03/01 08:15:00 ");
        if (c.message)
            TestUi().ExpectMessageText("POSTE-7.\nOuvert par marie le 2024/03/01 08:15:00 ");
        CSecureSave save;
        ASSERT_EQ(save.Reserve(m_doc.c_str(), 1, 17), 1);
        EXPECT_EQ(save.IsFileLocked(0), c.state) << c.computer;
        // This station's own marker is gone at this point and no new one is written yet; that
        // happens in Finish. The marker of POSTE-7 stays.
        EXPECT_EQ(Exists(m_doc + ".open"), c.state == 1);
        save.Done(1);
        EXPECT_TRUE(TestUi().Verify());
        unlink((m_doc + ".open").c_str());
    }
}

TEST_F(CSecureSaveTest, LockHeldByAnotherStationForSixtySeconds)
{
    platform::SharedFile otherLock;
    // Opened with ShareMode::None, so nobody else can take the lock file while otherLock is open.
    ASSERT_TRUE(otherLock.Open(m_doc + ".lock", O_RDONLY, platform::ShareMode::None, true));
    TestUi().ExpectMessage(215);
    CSecureSave save;
    EXPECT_EQ(save.Reserve(m_doc.c_str(), 1, 17), 0);
    // An ASSERT, because the next line reads the first element. View 204 is the timed wait window.
    ASSERT_EQ(TestUi().Views().size(), 1u);
    EXPECT_EQ(TestUi().Views()[0], 204);
    EXPECT_TRUE(TestUi().Verify());

    // Nothing is left waiting: once the other station is gone, it reserves at once.
    otherLock.Close();
    EXPECT_EQ(save.Reserve(m_doc.c_str(), 1, 17), 1);
    EXPECT_EQ(TestUi().Views().size(), 1u);
    save.Done(1);
}

TEST_F(CSecureSaveTest, LockFileLeftByAStoppedStationIsTakenAtOnce)
{
    // The file exists but nobody has it open. What blocks a reservation is the sharing mode of an
    // open handle, not the presence of the file.
    Write(m_doc + ".lock", "");
    CSecureSave save;
    EXPECT_EQ(save.Reserve(m_doc.c_str(), 1, 17), 1);
    EXPECT_EQ(save.IsFileLocked(0), 0);
    save.Done(1);
    EXPECT_FALSE(Exists(m_doc + ".lock"));
    EXPECT_TRUE(TestUi().Views().empty());
}

TEST_F(CSecureSaveTest, ReadOnlyAndMissingDocuments)
{
    chmod(m_doc.c_str(), 0444);
    {
        CSecureSave save;
        // A read-only document can still be reserved with 1, to be read: the state is 2, and
        // neither lock nor marker is created. Reserving it with 2, for a save, is refused with a
        // message.
        EXPECT_EQ(save.Reserve(m_doc.c_str(), 1, 17), 1);
        EXPECT_EQ(save.IsFileLocked(0), 2);
        EXPECT_FALSE(Exists(m_doc + ".lock"));
        save.Finish(nullptr);
        EXPECT_FALSE(Exists(m_doc + ".open"));
    }
    TestUi().ExpectMessage(61861);
    CSecureSave save;
    EXPECT_EQ(save.Reserve(m_doc.c_str(), 2, 17), 0);
    TestUi().ExpectMessage(61858);
    EXPECT_EQ(save.Reserve((m_dir + "/missing.sal6").c_str(), 1, 17), 0);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(save.Close(), 1);  // nothing reserved, nothing waits
}

TEST_F(CSecureSaveTest, MessagesShowThePathInTheProgramsCharacters)
{
    CSecureSave save;
    TestUi().ExpectMessageText("/L\xF6hne 2024.sal6");  // the file name's UTF-8 "ö" as one character
    EXPECT_EQ(save.Reserve((m_dir + "/L\xC3\xB6hne 2024.sal6").c_str(), 1, 17), 0);
    // The path goes to the file system in UTF-8, while the message needs one byte per character:
    // C3 A9 becomes E9. With 2 the message names the probe file in the folder instead of x.sal6.
    TestUi().ExpectMessageText("\"" + m_dir + "/\xE9t\xE9/__tobrin__\" n'est pas accessible");
    EXPECT_EQ(save.TestDirectoryAccess((m_dir + "/\xC3\xA9t\xC3\xA9/x.sal6").c_str(), 2), 0);
    EXPECT_TRUE(TestUi().Verify());
}

TEST_F(CSecureSaveTest, ForceMakesTheStateNoWriteAccess)
{
    CSecureSave save;
    ASSERT_EQ(save.Reserve(m_doc.c_str(), 1, 17), 1);
    // The argument 1 changes the state for good: the query with 0 that follows still gets 2, and
    // Finish acts on it.
    EXPECT_EQ(save.IsFileLocked(1), 2);
    EXPECT_EQ(save.IsFileLocked(0), 2);
    save.Finish(nullptr);  // no write access: neither held nor marked
    EXPECT_FALSE(Exists(m_doc + ".open"));
}

TEST_F(CSecureSaveTest, DocumentOpenForWritingElsewhere)
{
    platform::SharedFile writer;
    // The writer lets others read only, so the document cannot be opened for writing here. That
    // must give state 1, in use, and not the 2 of a read-only file. The file used to try the
    // folder has to be gone afterwards.
    ASSERT_TRUE(writer.Open(m_doc, O_RDWR, platform::ShareMode::Read));
    CSecureSave save;
    ASSERT_EQ(save.Reserve(m_doc.c_str(), 1, 17), 1);
    EXPECT_EQ(save.IsFileLocked(0), 1);  // the folder is writable
    save.Done(1);
    EXPECT_FALSE(Exists(m_dir + "/_tobrin_"));
}

TEST_F(CSecureSaveTest, SaveReplacesTheDocument)
{
    CSecureSave save;
    ASSERT_EQ(save.Reserve(m_doc.c_str(), 1, 17), 1);
    save.Finish(nullptr);
    Save(save, m_doc, "new");
    // OkToClose comes before the document is read, since its answer says whether the copy back
    // succeeded.
    EXPECT_EQ(save.OkToClose(), 1);
    EXPECT_EQ(ReadFileBytes(m_doc), "new");
    EXPECT_EQ(ReadFileBytes(save.GetTempName()), "new");  // the working copy stays
    // rfind with position 0 can match only at the start, so this checks that the working copy lies
    // in the private temp folder.
    EXPECT_EQ(std::string(save.GetTempName()).rfind(platform::PrivateTempFolder() + "/", 0), 0u);
    EXPECT_FALSE(Exists(m_doc + ".lock"));
    EXPECT_FALSE(Exists(m_doc + ".new~"));
    EXPECT_TRUE(Exists(m_doc + ".open"));
    EXPECT_EQ(save.Close(), 1);
    EXPECT_FALSE(Exists(m_doc + ".open"));
}

// Stands in for pwrite and fails the way it does on a full disk, from the first block on.
ssize_t FullDisk(int, const void*, size_t, off_t)
{
    errno = ENOSPC;
    return -1;
}

TEST_F(CSecureSaveTest, FailedCopyBackKeepsTheDocumentAndRefusesOneClose)
{
    for (const bool closeFirst : {false, true}) {
        // Declared before save and so destroyed after it, because Finish receives its address.
        FakeDocument document;
        CSecureSave save;
        ASSERT_EQ(save.Reserve(m_doc.c_str(), 2, 17), 1);
        Write(save.GetTempName(), "new");
        save.FileToCopy(m_doc.c_str());
        // Has to be set before Finish, which starts the copy.
        SetCopyBlockWriter(FullDisk);
        TestUi().ExpectMessage(40128);
        save.Finish(&document);
        if (closeFirst) {
            // The failure is held against one closing call only. The first Close returns 0 and
            // keeps the marker, so the user can save again; the second lets go of the document and
            // removes it.
            EXPECT_EQ(save.Close(), 0);
            EXPECT_TRUE(Exists(m_doc + ".open"));  // nothing released
            EXPECT_EQ(save.Close(), 1);
            EXPECT_FALSE(Exists(m_doc + ".open"));
        } else {
            EXPECT_EQ(save.OkToClose(), 0);
            EXPECT_EQ(save.OkToClose(), 1);
        }
        SetCopyBlockWriter(nullptr);
        EXPECT_TRUE(TestUi().Verify());
        EXPECT_EQ(document.m_modified, 1);
        EXPECT_EQ(ReadFileBytes(m_doc), "old");
        EXPECT_EQ(ReadFileBytes(save.GetTempName()), "new");  // the save is still there
        EXPECT_FALSE(Exists(m_doc + ".lock"));
    }
}

TEST_F(CSecureSaveTest, BackFileKeepsTwoVersionsAndRestoreUndoesIt)
{
    const std::string doc = m_dir + "/x.sal6";
    Write(doc, "current");
    Write(m_dir + "/x.sal~", "previous");
    CSecureSave save;
    ASSERT_EQ(save.Reserve(doc.c_str(), 2, 17), 1);
    // The versions move by one: "x.sal~" becomes "x.sal_", then the document's content goes to
    // "x.sal~". The last character of the extension is what changes.
    EXPECT_EQ(save.BackFile(doc.c_str(), 1, '~'), 1);
    EXPECT_EQ(ReadFileBytes(m_dir + "/x.sal_"), "previous");
    EXPECT_EQ(ReadFileBytes(m_dir + "/x.sal~"), "current");
    EXPECT_EQ(ReadFileBytes(doc), "current");  // the document keeps its name until the copy-back
    // Restore moves both versions back and also ends the reservation, so the save below has to
    // reserve again.
    EXPECT_EQ(save.Restore(), 1);
    EXPECT_EQ(ReadFileBytes(doc), "current");
    EXPECT_EQ(ReadFileBytes(m_dir + "/x.sal~"), "previous");
    EXPECT_FALSE(Exists(m_dir + "/x.sal_"));
    EXPECT_FALSE(Exists(doc + ".lock"));

    // Saved: the versions move on and the older one is deleted afterwards.
    ASSERT_EQ(save.Reserve(doc.c_str(), 2, 17), 1);
    save.BackFile(doc.c_str(), 1, '~');
    Write(save.GetTempName(), "saved");
    // FileToCopy is not called in this round; the copy still goes to the reserved path.
    save.Finish(nullptr);
    EXPECT_EQ(save.OkToClose(), 1);
    EXPECT_EQ(ReadFileBytes(doc), "saved");
    EXPECT_EQ(ReadFileBytes(m_dir + "/x.sal~"), "current");
    EXPECT_FALSE(Exists(m_dir + "/x.sal_"));
}

TEST_F(CSecureSaveTest, UnreservedObjectTouchesNothing)
{
    Write(m_doc + ".open", "POSTE-7\xA6marie\xA6"
                           "2024/03/01 08:15:00 ");
    {
        CSecureSave save;
        // Without a reservation there is nothing to wait for, so the answer is 1. The destructor
        // must leave another station's marker alone as well.
        EXPECT_EQ(save.OkToClose(), 1);
    }
    EXPECT_EQ(ReadFileBytes(m_doc), "old");
    EXPECT_TRUE(Exists(m_doc + ".open"));
    EXPECT_FALSE(Exists(m_doc + ".lock"));
}

TEST_F(CSecureSaveTest, TestDirectoryAccess)
{
    EXPECT_EQ(CSecureSave::TestDirectoryAccess(m_doc.c_str(), 1), 1);
    // With 2 a probe file is created in the document's folder and removed again. With 1 the path
    // itself is tested, which is why the two messages below name different things.
    EXPECT_EQ(CSecureSave::TestDirectoryAccess(m_doc.c_str(), 2), 1);
    EXPECT_FALSE(Exists(m_dir + "/__tobrin__"));
    TestUi().ExpectMessageText("\"" + m_dir + "/missing\" n'est pas accessible");
    EXPECT_EQ(CSecureSave::TestDirectoryAccess((m_dir + "/missing").c_str(), 1), 0);
    TestUi().ExpectMessageText("/nowhere/__tobrin__\" n'est pas accessible");
    EXPECT_EQ(CSecureSave::TestDirectoryAccess((m_dir + "/nowhere/x.sal6").c_str(), 2), 0);
    EXPECT_TRUE(TestUi().Verify());
}

}  // namespace
