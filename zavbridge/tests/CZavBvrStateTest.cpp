#include "zavbridge/CZavBvrState.h"

#include <filesystem>
#include <regex>

#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavOutside.h"
#include "zavbridge/tests/ZavFixture.h"

namespace zavtest {
namespace {

    using zav::CZavBvrState;

    class BvrDialogTest : public ZavTest {
    protected:
        void SetUp() override
        {
            ZavTest::SetUp();
            ASSERT_EQ(zav::ZavInstalled(), 1);
            bvr = norvale::testing::MakeTestFolder("bvr");
            channel.contractsDir = contracts;
            channel.bvrDir = bvr;
            channel.mode = 1;
            channel.clearing = "1234-BVR:1,";
            Drive("contracts", "1234|Banque|CH-4711|0|0|1\n");
            std::vector<std::string> list;
            zav::ZavGetContractList(&channel, list);
        }
        std::string bvr;
        zav::ZavChanel channel;
    };

    TEST_F(BvrDialogTest, AutomaticReceptionAsksOnceADay)
    {
        for (int opening = 0; opening < 2; ++opening) {
            CZavBvrState state(channel, {});
            state.Open();
            EXPECT_EQ(state.ReceiveOffered(), opening == 1) << opening;
            // 1004 follows the box: offered once reception is not automatic.
            state.SetAutoReceive(false);
            EXPECT_TRUE(state.ReceiveOffered());
            state.SetAutoReceive(true);
            EXPECT_EQ(state.ReceiveOffered(), opening == 1);
        }
        ASSERT_EQ(Log().size(), 2u);
        EXPECT_EQ(Log()[1][0], "ZAV_ReceiveFile");
    }

    TEST_F(BvrDialogTest, ReceptionOffOrNewFilesAskNothing)
    {
        WriteFileBytes(bvr + "/01-234567-8(2025-01-24).v11", "x");
        CZavBvrState state(channel, {});
        state.Open();
        EXPECT_TRUE(state.ReceiveOffered());
        state.SetAutoReceive(false);
        EXPECT_TRUE(state.Close());
        EXPECT_EQ(UserValue(kSetupKey, "AutoBVR"), "off");
        CZavBvrState again(channel, {});
        EXPECT_FALSE(again.AutoReceive());
        std::filesystem::remove(bvr + "/01-234567-8(2025-01-24).v11");
        again.Open();
        EXPECT_TRUE(again.ReceiveOffered());
        EXPECT_EQ(Log().size(), 1u) << "only the contract list";
    }

    TEST_F(BvrDialogTest, TakenFilesAreHandedOverUnmarked)
    {
        SetMachine("AutoBVR", "off");
        const std::string other = norvale::testing::MakeTestFolder("other");
        WriteFileBytes(bvr + "/01-234567-8(2025-01-24).v11", "x");
        WriteFileBytes(bvr + "/01-234567-8(2025-01-23).v11.old", "x");
        WriteFileBytes(other + "/esr.bvr", "x");
        WriteFileBytes(other + "/esr.bvr.old", "x");
        CZavBvrState state(channel, {other + "/*.bvr"});
        state.Open();
        ASSERT_EQ(state.Rows().size(), 3u);
        EXPECT_EQ(state.Rows()[0].path, other + "/esr.bvr");
        EXPECT_EQ(state.Rows()[1].texts,
                  (std::vector<std::string>{"01-234567-8", "2025-01-24", "Non repris"}));
        EXPECT_EQ(state.NotTakenCount(), 2);
        state.SetListAll(true);
        EXPECT_EQ(state.Rows().size(), 4u);
        EXPECT_EQ(state.Take(), CZavBvrState::kTaken);
        EXPECT_EQ(state.Taken(),
                  (std::vector<std::string>{other + "/esr.bvr", bvr + "/01-234567-8(2025-01-24).v11"}));
        EXPECT_TRUE(PathExists(bvr + "/01-234567-8(2025-01-24).v11"));
    }

    TEST_F(BvrDialogTest, FileWithoutNoteShowsWhereItLies)
    {
        SetMachine("AutoBVR", "off");
        WriteFileBytes(bvr + "/a(2025-01-24).v11", "x");
        CZavBvrState state(channel, {});
        state.Open();
        const std::string info = state.InfoText();
        const std::string where = "Fichier r\xE9"
                                  "cup\xE9r\xE9 manuellement\nEmplacement: " +
                                  bvr + "\nDate: ";
        EXPECT_EQ(info.rfind(where, 0), 0u) << info;
        EXPECT_TRUE(
            std::regex_match(info.substr(where.size()), std::regex(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\.)")))
            << info;
    }

    TEST_F(BvrDialogTest, WithoutContractTheMessageComesFirst)
    {
        channel.clearing = "1234-BVR:0,";
        SetMachine("AutoBVR", "off");
        norvale::testing::TestUi().ExpectMessage(8).ExpectDialog(CZavBvrState::kDialogId, platform::kCancel);
        std::vector<std::string> taken{"x"};
        int notTaken = -1;
        EXPECT_EQ(zav::ZavListBvrDlg(&channel, &taken, {}, &notTaken), platform::kCancel);
        EXPECT_EQ(notTaken, 0);
        EXPECT_EQ(taken, std::vector<std::string>{"x"});
    }

    TEST_F(BvrDialogTest, OtherFileIsChosenWithTheBvrFilter)
    {
        SetMachine("AutoBVR", "off");
        CZavBvrState state(channel, {});
        state.Open();
        norvale::testing::TestUi().ExpectFileChoice("/elsewhere/esr.v11");
        EXPECT_EQ(state.TakeOtherFile(), CZavBvrState::kTaken);
        EXPECT_EQ(state.Taken(), std::vector<std::string>{"/elsewhere/esr.v11"});
        const auto choice = norvale::testing::TestUi().FileChoices().back();
        EXPECT_TRUE(choice.mustExist);
        EXPECT_EQ(choice.defaultExtension, "v11");
        EXPECT_EQ(choice.filter.rfind("Fichiers BVR (*.v11)", 0), 0u);
    }

}  // namespace
}  // namespace zavtest
