#include "zavbridge/CZavContractsState.h"

#include <cstring>

#include "kestrom/PasswordHash.h"
#include "zavbridge/CZavPasswordState.h"
#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavChannel.h"
#include "zavbridge/ZavSettings.h"
#include "zavbridge/tests/ZavFixture.h"

namespace zavtest {
namespace {

    using norvale::testing::TestUi;
    using zav::CZavContractsState;

    // Contract 5 serves BVR and DTA, 7 DTA only, 9 OPAE only.
    const char* const kContracts = "5|Banque A|A-55 x|1|0|1\n7|Banque B|B-77|1|0|0\n9|Poste|P-9|0|1|0\n";

    class ContractsTest : public ZavTest {
    protected:
        void SetUp() override
        {
            ZavTest::SetUp();
            Drive("contracts", kContracts);
            WriteFileBytes(contracts + "/TobrinInfo.dat", "5-BVR:1,5-DTA:1,7-DTA:0,");
            Open("");
        }
        void TearDown() override
        {
            zav::ZavCloseChanel(channel);
            ZavTest::TearDown();
        }
        void Open(const std::string& clearing)
        {
            zav::ZavCloseChanel(channel);
            const std::string line = clearing + ";;;";
            std::memset(buffer, 0, sizeof buffer);
            std::memcpy(buffer, line.data(), line.size());
            zav::WriteSetting(zav::kContractsDir, contracts + ";");
            channel = zav::ZavOpenChanel(buffer, sizeof buffer);
            ASSERT_NE(channel, nullptr);
            channel->contractsDir = contracts;
        }
        static void ExpectCancelledPrompt()
        {
            TestUi().ExpectDialog(zav::CZavPasswordState::kDialogId, platform::kCancel);
        }
        static std::vector<std::string> Ids(const CZavContractsState& state, CZavContractsState::List list)
        {
            std::vector<std::string> ids;
            for (const zav::ZavContractRow& row : state.Rows(list))
                ids.push_back(row.texts[0] + (row.ticked ? "+" : "-"));
            return ids;
        }
        int Calls(const std::string& function, const std::string& folder = std::string()) const
        {
            int n = 0;
            for (const auto& call : Log(folder))
                n += call[0] == function;
            return n;
        }
        char buffer[780];
        zav::ZavChanel* channel = nullptr;
    };

    TEST_F(ContractsTest, EnabledControlsFollowTheBoxTheAccessAndTheBuffer)
    {
        CZavContractsState state(*channel);
        state.Open();
        struct Case {
            bool notUsed, refused, buffer;
            bool lists, folder, own, notUsedBox;
        } cases[] = {
            {false, false, true, true, true, true, true},
            {true, false, true, false, false, false, true},
            {false, true, true, false, true, true, true},
            {false, false, false, true, true, false, false},
        };
        for (const Case& c : cases) {
            channel->buffer = c.buffer ? buffer : nullptr;
            channel->accessRefused = c.refused;
            state.SetNotUsed(c.notUsed);
            for (int id : {1012, 1000, 1024, 1001, 1003, 1004, 1005})
                EXPECT_EQ(state.Enabled(id), c.lists) << id << " " << c.notUsed << c.refused << c.buffer;
            for (int id : {1022, 1002, 1009})
                EXPECT_EQ(state.Enabled(id), c.folder) << id;
            EXPECT_EQ(state.Enabled(1011), c.own);
            EXPECT_EQ(state.Enabled(1023), c.notUsedBox);
            EXPECT_EQ(state.Rows(CZavContractsState::kDtaList).empty(), !c.lists)
                << "empty, not just disabled";
        }
    }

    TEST_F(ContractsTest, AContractStandsInEachListItServesWithItsOwnTick)
    {
        Open("5-BVR:1,5-DTA:1,7-DTA:0,");
        CZavContractsState state(*channel);
        state.Open();
        using V = std::vector<std::string>;
        EXPECT_EQ(Ids(state, CZavContractsState::kBvrList), V{"5+"});
        EXPECT_EQ(Ids(state, CZavContractsState::kDtaList), (V{"5+", "7-", "9+"}));
        EXPECT_EQ(state.Rows(CZavContractsState::kBvrList)[0].texts,
                  (V{"5", "A-55 x", "Banque A", "BVR/DTA"}));
        EXPECT_EQ(state.Rows(CZavContractsState::kDtaList)[2].texts[3], "OPAE");

        // Selecting a contract selects it in the other list, or nothing there.
        state.Select(CZavContractsState::kDtaList, 1);
        EXPECT_EQ(state.Selected(CZavContractsState::kBvrList), -1);
        state.Select(CZavContractsState::kDtaList, 0);
        EXPECT_EQ(state.Selected(CZavContractsState::kBvrList), 0);

        state.Tick(CZavContractsState::kDtaList, 0, false);
        EXPECT_TRUE(state.Close());
        const std::string stored = "5-BVR:1,5-DTA:0,7-DTA:0,9-DTA:1,";
        EXPECT_EQ(std::string(buffer), stored + ";;;");
        EXPECT_EQ(ReadFileBytes(contracts + "/TobrinInfo.dat"), stored);
        EXPECT_EQ(channel->mode, 1);
    }

    // Closing with 1023 ticked gave the document "?" and rebuilt an empty
    // clearing into the information file every document of the folder shares.
    TEST_F(ContractsTest, NotUsedClosesWithAQuestionMarkAndLeavesTheSharedFile)
    {
        const std::string info = ReadFileBytes(contracts + "/TobrinInfo.dat");
        CZavContractsState state(*channel);
        state.Open();
        state.SetNotUsed(true);
        EXPECT_TRUE(state.Rows(CZavContractsState::kBvrList).empty());
        EXPECT_TRUE(state.Close());
        EXPECT_EQ(std::string(buffer), "?");
        EXPECT_EQ(ReadFileBytes(contracts + "/TobrinInfo.dat"), info);
    }

    // A user without the password neither lets the product rewrite the
    // contract file nor rewrites the information file.
    TEST_F(ContractsTest, WithThePromptCancelledNothingOfTheFolderIsReadOrWritten)
    {
        const std::string info = MakePasswordHash("secret", 1000) + "^5-BVR:1,";
        WriteFileBytes(contracts + "/TobrinInfo.dat", info);
        Open("");
        CZavContractsState state(*channel);
        ExpectCancelledPrompt();
        state.Open();
        EXPECT_EQ(Calls("ZAV_CreateContractList"), 0);
        EXPECT_TRUE(state.Rows(CZavContractsState::kBvrList).empty());
        EXPECT_TRUE(state.Rows(CZavContractsState::kDtaList).empty());
        state.Add();  // a disabled button pressed anyway stores nothing
        EXPECT_TRUE(state.Close());
        EXPECT_EQ(ReadFileBytes(contracts + "/TobrinInfo.dat"), info);
        EXPECT_EQ(Calls("ZAV_CreateContractList"), 0);
    }

    TEST_F(ContractsTest, AnotherFolderAsksItsPasswordAndARefusalCarriesToTheSameText)
    {
        const std::string hash = MakePasswordHash("other", 1000);
        std::vector<std::string> folders;
        for (const char* name : {"b", "c"}) {
            folders.push_back(norvale::testing::MakeTestFolder(name));
            Drive("contracts", kContracts, folders.back());
            WriteFileBytes(folders.back() + "/TobrinInfo.dat", hash + "^");
        }
        CZavContractsState state(*channel);
        state.Open();
        ExpectCancelledPrompt();
        EXPECT_TRUE(state.AddBrowsedFolder(folders[0] + "/"));
        EXPECT_EQ(channel->accessRefused, 1);
        EXPECT_TRUE(state.Rows(CZavContractsState::kDtaList).empty());
        EXPECT_TRUE(state.ChangeFolder(folders[1]));  // the same text: no prompt, still refused
        EXPECT_EQ(channel->accessRefused, 1);
        EXPECT_EQ(Calls("ZAV_CreateContractList", folders[1]), 0);
        // A browsed folder stands second, once.
        EXPECT_TRUE(state.AddBrowsedFolder(folders[1]));
        EXPECT_TRUE(state.AddBrowsedFolder(folders[0]));
        EXPECT_EQ(state.Folders(), (std::vector<std::string>{contracts, folders[0], folders[1]}));
        EXPECT_TRUE(state.ChangeFolder(contracts));
        EXPECT_EQ(channel->accessRefused, 0) << "a folder without password";
        EXPECT_EQ(Calls("ZAV_CreateContractList"), 2);
    }

    TEST_F(ContractsTest, AFolderTheSettingsLineCannotHoldIsRefused)
    {
        CZavContractsState state(*channel);
        state.Open();
        state.SetOwnFolders(true);
        const std::string semicolon = norvale::testing::MakeTestFolder("a;b");
        TestUi().ExpectMessage(27);
        EXPECT_FALSE(state.AddBrowsedFolder(semicolon));
        EXPECT_EQ(state.Folder(), contracts);
        EXPECT_EQ(state.Folders().size(), 1u);
        TestUi().ExpectMessage(27);
        EXPECT_FALSE(state.ChangeFolder("/" + std::string(800, 'x')));
        EXPECT_EQ(state.Folder(), contracts);
    }

    TEST_F(ContractsTest, RemoveTakesTheBvrRowElseThePaymentRowAndAddRegisters)
    {
        CZavContractsState state(*channel);
        state.Open();
        TestUi().ExpectMessage(22, platform::kNo);
        state.Remove();
        EXPECT_EQ(Calls("ZAV_DeleteContract"), 0);
        TestUi().ExpectMessage(22, platform::kYes);
        state.Remove();  // the BVR list's first row: contract 5
        state.Select(CZavContractsState::kDtaList, 1);
        ASSERT_EQ(state.Rows(CZavContractsState::kDtaList)[1].texts[0], "9");
        TestUi().ExpectMessage(22, platform::kYes);
        state.Remove();  // no BVR row selected: the payment row, 9
        std::vector<std::string> deleted;
        for (const auto& call : Log())
            if (call[0] == "ZAV_DeleteContract")
                deleted.push_back(call[3]);
        EXPECT_EQ(deleted, (std::vector<std::string>{"5", "9"}));
        EXPECT_EQ(Ids(state, CZavContractsState::kDtaList), std::vector<std::string>{"7-"});

        Drive("add", "12|Banque C|C-12|1|0|0\n");
        state.Add();
        EXPECT_EQ(Ids(state, CZavContractsState::kDtaList), (std::vector<std::string>{"7-", "12+"}));
        EXPECT_EQ(Calls("ZAV_CommParams"), 1);
    }

    TEST_F(ContractsTest, WithoutABufferAndWithoutContractsOpeningRegistersOne)
    {
        Drive("contracts", "");
        channel->buffer = nullptr;
        Drive("add", "3|Banque D|D-3|1|0|0\n");
        CZavContractsState state(*channel);
        state.Open();
        EXPECT_EQ(Calls("ZAV_CommParams"), 1);
        EXPECT_EQ(Ids(state, CZavContractsState::kDtaList), std::vector<std::string>{"3+"});
    }

}  // namespace
}  // namespace zavtest
