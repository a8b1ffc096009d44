// A clerk sets up e-transfer for a document through the bridge's real
// windows: registers a contract, sends the payment file the payroll wrote,
// sees it sent, and takes in a BVR file fetched on opening. A UI service
// plays the user in each window, shown without a modal run.
#include <gtest/gtest.h>

#include <QLabel>

#include <cstring>

#include "kestrom/CKestromApp.h"
#include "zavbridge/CZavBvrState.h"
#include "zavbridge/CZavContractsState.h"
#include "zavbridge/CZavPaymentsState.h"
#include "zavbridge/PaymentFileName.h"
#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavChannel.h"
#include "zavbridge/tests/ZavFixture.h"
#include "zavbridgeui/ZavWindows.h"
#include "zavbridgeui/tests/ZavWindowTest.h"

namespace {

using norvale::testing::Click;
using zavwindows::Control;
using zavwindows::Rows;

class ClerkPathTest : public zavtest::ZavTest {
protected:
    void SetUp() override
    {
        ZavTest::SetUp();
        KestromSetLang('F');
        std::memset(buffer, 0, sizeof buffer);
        const std::string line = ";" + contracts + ";" + root + "/bvr;" + root + "/payments";
        std::memcpy(buffer, line.data(), line.size());
        channel = zav::ZavOpenChanel(buffer, sizeof buffer);
        ASSERT_NE(channel, nullptr);
        platform::SetUi(&ui);
    }
    void TearDown() override
    {
        platform::SetUi(&norvale::testing::TestUi());
        zav::ZavCloseChanel(channel);
        ZavTest::TearDown();
    }

    char buffer[780];
    zav::ZavChanel* channel = nullptr;
    norvale::testing::PlayingUi ui{InstallZavWindows};
};

TEST_F(ClerkPathTest, RegistersAContractSendsThePaymentFileAndTakesInABvrFile)
{
    // The contracts command: "Ajouter" registers a contract in the product.
    ui.Plays(zav::CZavContractsState::kDialogId, [this](QDialog& d) {
        zavwindows::RegisterPaymentContract(
            d, [this] { Drive("add", "5|Banque Cantonale Vaudoise|A-55 1234|1|0|1\n"); });
    });
    EXPECT_EQ(zav::ZavListContractsDlg(channel), 0);
    EXPECT_EQ(std::string(buffer).substr(0, 16), "5-BVR:1,5-DTA:1,");

    // The payroll writes its payment file under the bridge's name and lists it.
    std::string file;
    ASSERT_EQ(zav::ZavGetNewFile(file, channel, "CH93 0076 2011 6238 5295 7", "duzazore", ".DTA"), 1);
    zavtest::WriteFileBytes(file, "01...");
    ui.Plays(zav::CZavPaymentsState::kDialogId, [this, &file](QDialog& d) {
        ASSERT_EQ(Rows(d, 1000).GetCount(), 1);
        EXPECT_EQ(Rows(d, 1000).GetItemCheck(0), 1);
        EXPECT_EQ(Rows(d, 1000).GetItemString(0, 1), "duzazore");
        ui.ExpectMessage(17);
        Click(d, 1003);  // "Envoyer par Dravel"
        const auto calls = Log();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(),
                  (std::vector<std::string>{"ZAV_SendFileEx", calls.back()[1], contracts, file, "2"}));
        Click(d, 1);
    });
    EXPECT_EQ(zav::ZavListPaiementsDlg(channel, file.c_str(), 6), 0);
    EXPECT_TRUE(zavtest::PathExists(file + ".old"));
    ui.Plays(zav::CZavPaymentsState::kDialogId, [](QDialog& d) {
        ASSERT_EQ(Rows(d, 1000).GetCount(), 1);
        EXPECT_EQ(Rows(d, 1000).GetItemString(0, 3), "Transmis");
        Click(d, 1);
    });
    EXPECT_EQ(zav::ZavListPaiementsDlg(channel, nullptr, 0), 0);

    // The BVR list fetches the day's file on opening; "Reprendre dans Tobrin".
    const std::string payment = "002" + std::string(9, '1') + "000000000" + std::string(60, '2') + "\r\n";
    const std::string total =
        "999012345678" + std::string(27, '0') + "000000001000" + std::string(12, '0') + "2501240000\r\n";
    Drive("v11", payment + total);
    ui.Plays(zav::CZavBvrState::kDialogId, [this](QDialog& d) {
        ASSERT_EQ(Rows(d, 1000).GetCount(), 1);
        EXPECT_EQ(Rows(d, 1000).GetItemString(0, 0), "01-234567-8");
        EXPECT_NE(Control<QLabel>(d, 1012)->text().indexOf("10.00 francs"), -1);
        ui.ExpectHelp("/help/bvr.htm");
        Click(d, 9);
        Click(d, 1003);
    });
    std::vector<std::string> taken;
    int notTaken = -1;
    EXPECT_EQ(zav::ZavListBvrDlg(channel, &taken, {}, &notTaken), zav::CZavBvrState::kTaken);
    EXPECT_EQ(taken, std::vector<std::string>{root + "/bvr/01-234567-8(2025-01-24).v11"});
    EXPECT_EQ(notTaken, 1) << "the caller marks what it took";
    EXPECT_TRUE(ui.Played());
    EXPECT_TRUE(ui.Verify());
}

}  // namespace
