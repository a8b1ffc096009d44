// Posting into an accounting file of another station through its package.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CDalvo32.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/CRemotePostingState.h"
#include "dalvo32/CUndoEntriesState.h"
#include "dalvo32/DeliverySettings.h"
#include "dalvo32/tests/RunFixture.h"
#include "kestrom/BackupSave.h"
#include "kestrom/CBackupHeader.h"
#include "kestrom/CBackupRestore.h"
#include "platform/RemovableVolumes.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestUi.h"

namespace {

using namespace dalvo;
using dalvo::testing::D;
using norvale::testing::FolderListing;
using norvale::testing::PathExists;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;

// Test fixture that leaves a ready package, an empty destination folder and the name of the work
// folder. A test then drives the posting through PostRemote, which queues the dialog answers
// before the call that consumes them.
class RemotePostingTest : public dalvo::testing::RunTest {
protected:
    void SetUp() override
    {
        // The paths below are built on the base fixture's folder, so its setup comes first.
        RunTest::SetUp();
        // The accounting program's package of Compta 2024, prepared on its
        // station.
        const std::string station = folder + "/station/";
        mkdir(station.c_str(), 0700);
        // Plain text is enough here: the tests compare these bytes after unpacking and don't read
        // them as accounting data.
        WriteFileBytes(station + "Compta 2024.cre", "accounting");
        WriteFileBytes(station + "Compta 2024.crp", ReadFileBytes(folder + "/compta/Compta 2024.crp"));
        package = folder + "/Compta 2024.cc1";
        // The part before the first bar replaces %1, so the pattern packs "Compta 2024.cre" and
        // "Compta 2024.crp". The expected result 1 means success; without a package no test could
        // go on, hence ASSERT.
        ASSERT_EQ(BackupAutoSave(package.c_str(), "Compta 2024|%1.cre|%1.crp", station.c_str(),
                                 station.c_str(), ""),
                  1);
        destination = folder + "/out";
        mkdir(destination.c_str(), 0700);
        // Just the path: the folder isn't created here, so whatever a test finds in it was put
        // there by the posting.
        work = folder + "/Salaires 2024ecs";
    }
    void TearDown() override
    {
        // A test may install a function that captures one of its local variables by reference.
        // That variable is gone once the test body ends, so the function is replaced before
        // anything else can call it.
        platform::SetRemovableVolumes({});
        RunTest::TearDown();
    }

    // Posts one line; the first posting chooses the package in dialog 174.
    // deliver plays dialog 261, then announces what follows it.
    int PostRemote(uint32_t& last, const std::function<void(CRemotePostingState&)>& deliver,
                   const std::function<void()>& then = {}, int answer = platform::kOk)
    {
        // A fresh object for each posting, so a later call finds the earlier choice through what
        // was stored with the document, not through memory.
        CDalvo32 dalvo;
        EXPECT_EQ(dalvo.File(document, 2, &last), 0);
        // A negative slot means that no accounting file covers 31 January 2024 yet. Announcing the
        // choice dialog on a later posting would leave an expectation that nothing meets.
        if (dalvo.Engine().SlotOfDate(D(31, 1, 2024)) < 0) {
            TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
                auto& st = dynamic_cast<CComptaFileState&>(s);
                st.file = package;
                st.remote = true;
            });
        }
        EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "1020", "S", "Salaires", "100", 0, 0, nullptr, 0), 0);
        TestUi().ExpectDialog(CPostingState::kTemplate, platform::kOk);
        TestUi().ExpectDialog(CRemotePostingState::kTemplate, answer, [&](platform::DialogState& s) {
            auto& st = dynamic_cast<CRemotePostingState&>(s);
            EXPECT_NE(st.message.find("Compta 2024.cre"), std::string::npos);
            // The caller's choices must be in place before Confirm, which judges the mode and
            // folder it finds and returns false on a bad folder.
            deliver(st);
            EXPECT_TRUE(st.Confirm());
        });
        // Queued after the delivery dialog because these messages or mails come once it has
        // closed.
        if (then)
            then();
        return dalvo.Check(last, D(31, 1, 2024));
    }
    // Posts one line and copies the package into the destination folder,
    // which is announced.
    int PostToFolder(uint32_t& last)
    {
        // Message 2020 reports a copy into a folder; a copy onto a drive is expected to give 2021
        // instead.
        return PostRemote(
            last,
            [&](CRemotePostingState& st) {
                st.mode = DeliverySettings::kFolder;
                st.folder = destination;
            },
            [] { TestUi().ExpectMessage(2020); });
    }

    std::string package;
    std::string destination;
    std::string work;
};

TEST_F(RemotePostingTest, PackageChosenPostedAndCopiedToAFolder)
{
    uint32_t last = 0;
    ASSERT_EQ(PostToFolder(last), 0);
    EXPECT_EQ(last, 1u);
    // Unpacked into the work folder, with its marker; the plan copied beside
    // the exchange file.
    EXPECT_EQ(ReadFileBytes(work + "/Compta 2024.cre"), "accounting");
    // The marker's whole content is the full path of the package that was unpacked.
    EXPECT_EQ(ReadFileBytes(work + "/Compta 2024.dat"), package);
    EXPECT_EQ(ReadFileBytes(folder + "/Compta 2024.crp"), ReadFileBytes(work + "/Compta 2024.crp"));
    // The target line names the plan by its bare file name, without a folder; the copy checked
    // just above lies next to this file.
    const std::string main = ReadFileBytes(folder + "/Salaires 2024.ecs");
    EXPECT_NE(main.find("#TARGET\t1; \"Compta 2024.crp\"; "), std::string::npos);
    EXPECT_NE(
        ReadFileBytes(folder + "/Compta 2024.ecc").find("\"Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs\""),
        std::string::npos);
    // The package went to the folder and left this one.
    EXPECT_TRUE(PathExists(destination + "/Salaires 2024ecs.xc1"));
    EXPECT_FALSE(PathExists(folder + "/Salaires 2024ecs.xc1"));
    // It holds the index and the exchange file.
    const std::string unpacked = folder + "/unpacked/";
    mkdir(unpacked.c_str(), 0700);
    std::string restored;
    // Here %1 stands for "Compta 2024", so the restore starts from "Compta 2024.ecc"; the exchange
    // file comes out of the same package.
    ASSERT_EQ(BackupAutoRestore((destination + "/Salaires 2024ecs.xc1").c_str(), "Compta 2024|%1.ecc",
                                unpacked.c_str(), nullptr, restored),
              1);
    EXPECT_EQ(ReadFileBytes(unpacked + "Compta 2024.ecc"), ReadFileBytes(folder + "/Compta 2024.ecc"));
    EXPECT_EQ(ReadFileBytes(unpacked + "Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs"),
              ReadFileBytes(folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs"));

    // The way is proposed again; a removable drive this time.
    platform::SetRemovableVolumes([] { return std::vector<std::string>{"/media/stick"}; });
    std::string stick = folder + "/stick";
    mkdir(stick.c_str(), 0700);
    // The drive is a real folder under the test's own, so the copied package can be looked up
    // afterwards.
    platform::SetRemovableVolumes([&] { return std::vector<std::string>{stick}; });
    ASSERT_EQ(PostRemote(
                  last,
                  [&](CRemotePostingState& st) {
                      // Checked before the mode is changed: these values were filled in by the
                      // dialog from the first posting, not by this test.
                      EXPECT_EQ(st.mode, DeliverySettings::kFolder);
                      EXPECT_EQ(st.folder, destination);
                      st.mode = DeliverySettings::kDrive;
                      st.selectedDrive = 0;
                  },
                  [] { TestUi().ExpectMessage(2021); }),
              0);
    EXPECT_TRUE(PathExists(stick + "/Salaires 2024ecs.xc1"));
    // Chosen once, proposed next time.
    const DeliverySettings stored = DeliverySettings::Read(work);
    EXPECT_EQ(stored.mode, DeliverySettings::kDrive);
    // The drive is remembered by its path, not by its position in the list, which may differ next
    // time.
    EXPECT_EQ(stored.drive, stick);

    // Taking the series back prepares the package again.
    CDalvo32 undo;
    ASSERT_EQ(undo.File(document, 2, &last), 0);
    TestUi().ExpectDialog(CRemotePostingState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& st = dynamic_cast<CRemotePostingState&>(s);
        // Nothing is chosen in this dialog: position 0 is preselected because the stored path
        // matches the first volume listed.
        EXPECT_EQ(st.selectedDrive, 0);
        EXPECT_EQ(st.message, CDalvoContext::Get().String(1019));
        EXPECT_TRUE(st.Confirm());
    });
    TestUi().ExpectMessage(2021);
    EXPECT_EQ(undo.UndoLast(last), 0);
    // Two postings brought the number to 2, and undoing one series brings it back to 1.
    EXPECT_EQ(last, 1u);
}

// The package copied out holds the exchange files: it is as private as a
// backup, whatever the umask.
TEST_F(RemotePostingTest, ThePackageCopiedOutIsPrivate)
{
    // Under mask 022 a file created with mode 0666 would end up as 0644, so finding 0600 shows
    // that the mode was set on purpose.
    const mode_t umaskBefore = umask(022);
    uint32_t last = 0;
    // EXPECT rather than ASSERT: a failed ASSERT would leave the test before the old mask is
    // restored, and later tests would inherit this one.
    EXPECT_EQ(PostToFolder(last), 0);
    umask(umaskBefore);
    // The marker beside the unpacked file names the package's place.
    for (const std::string& path : {destination + "/Salaires 2024ecs.xc1", work + "/Compta 2024.dat"}) {
        struct stat st { };
        ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
    }
}

// The package's first name makes "%1" "..": its entry would be written two
// folders above the work folder.
TEST_F(RemotePostingTest, APackageWhoseNamesLeadOutIsRefusedBeforeAnythingIsWritten)
{
    CBackupHeader hostile;
    hostile.m_firstFileName = "...cre";
    // With %1 as "..", the second name reads a\..\..\.profile. From the work folder, the first
    // ".." cancels "a" and the second climbs into the test folder, exactly where .profile is
    // planted below.
    hostile.m_names = {"%1.cre", "a\\%1\\%1\\.profile"};
    hostile.m_sizes = {3, 3};
    WriteFileBytes(package, hostile.Bytes() + "not read");
    // Existing content makes an overwrite visible, not just the creation of a new file.
    WriteFileBytes(folder + "/.profile", "user's own");
    CDalvo32 dalvo;
    uint32_t last = 0;
    ASSERT_EQ(dalvo.File(document, 2, &last), 0);
    TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& st = dynamic_cast<CComptaFileState&>(s);
        st.file = package;
        st.remote = true;
    });
    // Two messages in this order: the package's format is refused first, then 1005 follows.
    TestUi().ExpectMessage(CBackupHeader::kBadFormat);
    TestUi().ExpectMessage(1005);
    dalvo.Write(D(31, 1, 2024), "5000", "1020", "S", "Salaires", "100", 0, 0, nullptr, 0);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(ReadFileBytes(folder + "/.profile"), "user's own");
    // Even the first entry, whose name stays inside the folder, must not appear: the names are all
    // judged before the first file is written.
    EXPECT_EQ(FolderListing(work), "");
}

TEST_F(RemotePostingTest, MailKeepsThePackage)
{
    struct Case {
        int result;
        int message;  // 0: none
    };
    uint32_t last = 0;
    // Result 0 passes silently, 1 brings message 61842, and unavailable mail brings 61840.
    for (const Case& c : {Case{0, 0}, Case{1, 61842}, Case{platform::kMailUnavailable, 61840}}) {
        const auto mail = [&] {
            TestUi().ExpectMail(c.result);
            if (c.message != 0)
                TestUi().ExpectMessage(c.message);
        };
        // Check returns 0 in all three cases: the outcome of the mail doesn't undo the posting.
        EXPECT_EQ(PostRemote(
                      last, [](CRemotePostingState& st) { st.mode = DeliverySettings::kMail; }, mail),
                  0);
        EXPECT_TRUE(PathExists(folder + "/Salaires 2024ecs.xc1")) << c.result;
    }
    // The number is carried across the loop, so three postings count 3, including the two whose
    // mail failed.
    EXPECT_EQ(last, 3u);
}

TEST_F(RemotePostingTest, FailedDeliveryKeepsThePostingAndThePackage)
{
    uint32_t last = 0;
    // A cancelled choice: posted all the same, nothing packed.
    EXPECT_EQ(PostRemote(
                  last, [](CRemotePostingState&) {}, {}, platform::kCancel),
              0);
    EXPECT_EQ(last, 1u);
    // Cancelling comes before packing, so there is no package to keep, unlike the failed copy
    // below.
    EXPECT_FALSE(PathExists(folder + "/Salaires 2024ecs.xc1"));
    // A destination that cannot be written: 1020, the package stays.
    EXPECT_EQ(PostRemote(
                  last,
                  [&](CRemotePostingState& st) {
                      st.mode = DeliverySettings::kDrive;
                      // The list is replaced in the dialog itself, so the selected drive points at
                      // a folder that was never created.
                      st.drives = {folder + "/absent"};
                      st.selectedDrive = 0;
                  },
                  [] { TestUi().ExpectMessage(1020); }),
              0);
    EXPECT_EQ(last, 2u);
    EXPECT_TRUE(PathExists(folder + "/Salaires 2024ecs.xc1"));
    // The failed copy must not create the missing folder either.
    EXPECT_FALSE(PathExists(folder + "/absent"));
}

TEST_F(RemotePostingTest, FolderTest)
{
    const std::string readOnly = folder + "/ro";
    mkdir(readOnly.c_str(), 0500);
    // Root may write despite mode 0500, so the read-only case is expected to pass when the tests
    // run as root.
    const bool root = geteuid() == 0;
    struct Case {
        std::string folder;
        bool passes;
    };
    // A trailing slash is accepted, while a doubled slash inside the path, the bare root, a
    // relative path and a missing folder are refused.
    for (const Case& c :
         {Case{destination, true}, Case{destination + "/", true}, Case{"/a//b", false}, Case{"/", false},
          Case{"relative", false}, Case{folder + "/absent", false}, Case{readOnly, root}}) {
        EXPECT_EQ(CRemotePostingState::FolderPasses(c.folder), c.passes) << c.folder;
    }
    // The test leaves nothing behind.
    EXPECT_EQ(ReadFileBytes(destination + "/x"), "");
    CRemotePostingState st;
    st.mode = DeliverySettings::kFolder;
    st.folder = "/a//b";
    TestUi().ExpectMessage(CRemotePostingState::kBadFolder);
    // A refused folder shows the message and keeps the dialog open; the same object can then be
    // corrected and confirmed.
    EXPECT_FALSE(st.Confirm());
    st.folder = destination;
    EXPECT_TRUE(st.Confirm());
    // The slash is added to the result, so a file name can be appended directly.
    EXPECT_EQ(st.resultPath, destination + "/");
    // No removable drive: nothing to choose, OK stays disabled.
    platform::SetRemovableVolumes([] { return std::vector<std::string>{}; });
    CRemotePostingState none;
    none.mode = DeliverySettings::kDrive;
    EXPECT_TRUE(none.drives.empty());
    EXPECT_FALSE(none.OkEnabled());
    // The missing drive blocks OK just for drive mode; switching the same object to mail enables
    // it again.
    none.mode = DeliverySettings::kMail;
    EXPECT_TRUE(none.OkEnabled());
}

}  // namespace
