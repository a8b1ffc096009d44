/*
 * Tests loading the library from the InstallDir machine setting, then the calls passed on to it.
 * The loading tests change that setting between calls to ZavInstalled, which gives 1 once a
 * library is loaded and 0 otherwise; a failed load is remembered until ReleaseZavDll. The worker
 * tests need the test double loaded first: they steer it with Drive, make a call, and read back
 * through Log which function ran, on which thread and with which arguments.
 */
#include "zavbridge/CZavLibrary.h"

#include <filesystem>

#include "kestrom/CWaitState.h"
#include "zavbridge/ZavChannel.h"
#include "zavbridge/tests/ZavFixture.h"
#include "zavbridge/ZavOutside.h"

namespace zavtest {
namespace {

    using zav::CZavLibrary;
    using zav::ZavInstalled;

    class LoadingTest : public ZavTest { };

    // A missing setting is not a failed load. Nothing is remembered for it, so the second
    // ZavInstalled reads the setting afresh and succeeds without a ReleaseZavDll in between.
    TEST_F(LoadingTest, NoInstallDirGivesZeroAndIsReadAgain)
    {
        platform::Registry::DeleteValue(platform::RegRoot::LocalMachine, kSetupKey, "InstallDir");
        EXPECT_EQ(ZavInstalled(), 0);
        SetMachine("InstallDir", DoubleDir());
        EXPECT_EQ(ZavInstalled(), 1);
    }

    TEST_F(LoadingTest, FolderWithOrWithoutClosingSlashNamesTheSameFile)
    {
        EXPECT_EQ(CZavLibrary::LibraryPath("/x/d"), "/x/d/libtrel.so");
        EXPECT_EQ(CZavLibrary::LibraryPath("/x/d/"), "/x/d/libtrel.so");
        SetMachine("InstallDir", DoubleDir() + "/");
        EXPECT_EQ(ZavInstalled(), 1);
    }

    TEST_F(LoadingTest, RelativeFolderIsAFailedLoadNeverOpened)
    {
        // A path must start with a slash to count as absolute here, so a drive-letter path is
        // refused like a relative one and gives an empty file path.
        EXPECT_EQ(CZavLibrary::LibraryPath("x/d"), "");
        EXPECT_EQ(CZavLibrary::LibraryPath("C:\\Trel"), "");
        SetMachine("InstallDir", "trel");
        EXPECT_EQ(ZavInstalled(), 0);
        // The setting is now good, yet the answer stays 0: once a folder has been tried, its
        // failure is kept and the setting is not looked at again until the release.
        SetMachine("InstallDir", DoubleDir());
        EXPECT_EQ(ZavInstalled(), 0) << "a failed load is not tried again";
        zav::ReleaseZavDll();
        EXPECT_EQ(ZavInstalled(), 1);
    }

    TEST_F(LoadingTest, NonLibraryStaysFailedUntilReleased)
    {
        const std::string folder = norvale::testing::MakeTestFolder("install");
        WriteFileBytes(folder + "/libtrel.so", "not a library");
        SetMachine("InstallDir", folder);
        EXPECT_EQ(ZavInstalled(), 0);
        // The bad file is replaced by a loadable one under the same name, so the 0 that follows
        // can come only from the remembered failure, not from the disk.
        std::filesystem::copy_file(DoubleDir() + "/libtrel.so", folder + "/libtrel.so",
                                   std::filesystem::copy_options::overwrite_existing);
        EXPECT_EQ(ZavInstalled(), 0);
        zav::ReleaseZavDll();
        EXPECT_EQ(ZavInstalled(), 1);
    }

    TEST_F(LoadingTest, LibraryWithoutFunctionsGivesTheirFailureValues)
    {
        SetMachine("InstallDir", DoubleDir("empty"));
        // This library does load, so opening succeeds, unlike in the test without a library. The
        // missing functions show only when they are called.
        zav::ZavChanel* channel = zav::ZavOpenChanel(nullptr, 0);
        ASSERT_NE(channel, nullptr);
        channel->contractsDir = contracts;
        EXPECT_EQ(zav::ZavShowList(channel), -1);
        EXPECT_EQ(zav::ZavCommParams(channel, 0), -1);
        // The old entry proves that the list is emptied. Here the result is 0 with an empty list,
        // while the calls above give -1.
        std::vector<std::string> list{"old"};
        EXPECT_EQ(zav::ZavGetContractList(channel, list), 0);
        EXPECT_TRUE(list.empty());
        zav::ZavCloseChanel(channel);
    }

    TEST_F(LoadingTest, WithoutLibraryEveryEntryFails)
    {
        platform::Registry::DeleteValue(platform::RegRoot::LocalMachine, kSetupKey, "InstallDir");
        EXPECT_EQ(zav::ZavOpenChanel(nullptr, 0), nullptr);
        // Built by hand because opening gave null: a valid channel must still fail when there is
        // no library, and a null channel must fail the same way.
        zav::ZavChanel channel;
        std::vector<std::string> list;
        EXPECT_EQ(zav::ZavShowList(&channel), -1);
        EXPECT_EQ(zav::ZavGetContractList(&channel, list), -1);
        EXPECT_EQ(zav::ZavShowList(nullptr), -1);
        EXPECT_EQ(zav::ZavGetContractList(nullptr, list), -1);
        zav::ZavCloseChanel(nullptr);
    }

    class WorkerTest : public ZavTest {
    protected:
        void SetUp() override
        {
            ZavTest::SetUp();
            // A fatal failure in SetUp keeps the test body from running, so no worker test goes on
            // without the double.
            ASSERT_EQ(ZavInstalled(), 1);
            channel.contractsDir = contracts;
        }
        zav::ZavChanel channel;
    };

    TEST_F(WorkerTest, EveryCallButTheContractListRunsOnAWorkerWithTheFolderFirst)
    {
        char buffer[zav::kZavBufferSize] = "/in";
        char out[zav::kZavBufferSize] = "o";
        std::vector<std::string> list;
        EXPECT_EQ(zav::ZavCommParams(&channel, 0), 0);
        EXPECT_EQ(zav::ZavShowList(&channel), 0);
        EXPECT_EQ(zav::ZavReceiveFile(&channel, 1234, 200, buffer, sizeof buffer), 0);
        EXPECT_EQ(zav::ZavSendFileEx(&channel, "/p/f.DTA", 6), 0);
        EXPECT_EQ(zav::ZavDeleteContract(&channel, 77), 0);
        EXPECT_EQ(zav::ZavCreateShipmentList(&channel, 3, "t"), 0);
        EXPECT_EQ(zav::ZavCreateAccStmtFile(&channel, 5, "a", "b", "c", out, sizeof out), 0);
        EXPECT_EQ(zav::ZavReceivePayNetFile2(&channel, "n", out, sizeof out, 9), 0);
        EXPECT_EQ(zav::ZavReceiveYBillFile2(&channel, "y", out, 1, 2, "z"), 0);
        EXPECT_EQ(zav::ZavSendYBillFile(&channel, "/y"), 0);
        EXPECT_EQ(zav::ZavSendPayNetFile2(&channel, "/n", 4), 0);
        EXPECT_EQ(zav::ZavGetContractList(&channel, list), 0);

        const auto log = Log();
        // Each row is the function name followed by its arguments, the contracts folder first. The
        // double also logs a thread number at index 1, which the loop takes out before comparing:
        // {"ZAV_DeleteContract", thread, contracts, "77"} becomes {"ZAV_DeleteContract",
        // contracts, "77"}.
        const std::vector<std::vector<std::string>> expected = {
            {"ZAV_CommParams", contracts, "0"},
            {"ZAV_ShowList", contracts},
            {"ZAV_ReceiveFile", contracts, "1234", "200", "/in", "260"},
            {"ZAV_SendFileEx", contracts, "/p/f.DTA", "6"},
            {"ZAV_DeleteContract", contracts, "77"},
            {"ZAV_CreateShipmentList", contracts, "3", "t"},
            {"ZAV_CreateAccStmtFile", contracts, "5", "a", "b", "c", "o", "260"},
            {"ZAV_ReceivePayNetFile2", contracts, "n", "o", "260", "9"},
            {"ZAV_ReceiveYBillFile2", contracts, "y", "o", "1", "2", "z"},
            {"ZAV_SendYBillFile", contracts, "/y"},
            {"ZAV_SendPayNetFile2", contracts, "/n", "4"},
            {"ZAV_CreateContractList", contracts},
        };
        // Must stop the test on a mismatch, since the loop uses one index for both lists.
        ASSERT_EQ(log.size(), expected.size());
        const std::string self = std::to_string(ThreadId());
        for (size_t i = 0; i < log.size(); ++i) {
            std::vector<std::string> args = log[i];
            const std::string thread = args[1];
            args.erase(args.begin() + 1);
            EXPECT_EQ(args, expected[i]);
            if (log[i][0] == "ZAV_CreateContractList")
                EXPECT_EQ(thread, self);
            else
                EXPECT_NE(thread, self) << log[i][0];
        }
    }

    TEST_F(WorkerTest, ResultsAndUnterminatedBuffersComeBackCut)
    {
        Drive("result-ZAV_SendFileEx", "3");
        // The double is told to hand back 400 characters for a buffer of 260, so 259 of them and
        // the closing zero remain.
        Drive("output-ZAV_ReceivePayNetFile2", std::string(400, 'x'));
        char out[zav::kZavBufferSize];
        EXPECT_EQ(zav::ZavSendFileEx(&channel, "/f", 2), 3);
        EXPECT_EQ(zav::ZavReceivePayNetFile2(&channel, "n", out, sizeof out, 0), 0);
        EXPECT_EQ(std::string(out), std::string(259, 'x'));
    }

    TEST_F(WorkerTest, WaitWindowShowsWhileAHeldCallRuns)
    {
        // The hold file keeps the call running until the third wait callback removes it. The
        // callback has to be set before the call, because ZavShowList returns only when the worker
        // has finished.
        Drive("hold-ZAV_ShowList", "");
        int pumps = 0;
        norvale::testing::TestUi().OnWait([&](int ms) {
            EXPECT_EQ(ms, 50);
            // Released once the call is seen waiting.
            if (++pumps == 3)
                std::filesystem::remove(contracts + "/trel-double/hold-ZAV_ShowList");
        });
        EXPECT_EQ(zav::ZavShowList(&channel), 0);
        EXPECT_GE(pumps, 3);
        // One entry means that the window was opened once for the whole wait, not once per
        // callback.
        EXPECT_EQ(norvale::testing::TestUi().Views(), std::vector<int>{CWaitState::kTimerTemplate});
    }

    TEST_F(WorkerTest, ThreadThatCannotStartGivesMinusOneWithoutWindow)
    {
        // With no thread to run on, the call is not made on the caller's thread instead: the log
        // stays empty.
        CZavLibrary::Get().SetThreadsFail(true);
        EXPECT_EQ(zav::ZavShowList(&channel), -1);
        EXPECT_TRUE(norvale::testing::TestUi().Views().empty());
        EXPECT_TRUE(Log().empty());
    }

}  // namespace
}  // namespace zavtest
