#include <cstring>

#include "zavbridge/CZavContractsState.h"
#include "zavbridge/CZavNoContractState.h"
#include "zavbridge/CZavPaymentsState.h"
#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavChannel.h"
#include "zavbridge/tests/ZavFixture.h"

namespace zavtest {
namespace {

    using norvale::testing::TestUi;
    using zav::CZavNoContractState;

    class ListPaymentsTest : public ZavTest {
    protected:
        void SetUp() override
        {
            ZavTest::SetUp();
            payments = norvale::testing::MakeTestFolder("payments");
            file = payments + "/CH93 0076 2011 6238 5295 7[duzazore](2025-01-24 09h05).DTA";
            WriteFileBytes(file, "x");
            const std::string line = ";" + contracts + ";;" + payments;
            std::memset(buffer, 0, sizeof buffer);
            std::memcpy(buffer, line.data(), line.size());
            channel = zav::ZavOpenChanel(buffer, sizeof buffer);
            ASSERT_NE(channel, nullptr);
        }
        void TearDown() override
        {
            zav::ZavCloseChanel(channel);
            ZavTest::TearDown();
        }
        char buffer[780];
        std::string payments;
        std::string file;
        zav::ZavChanel* channel = nullptr;
    };

    TEST_F(ListPaymentsTest, WithoutAContractTheNoticeComesFirstAndMayMarkTheFile)
    {
        std::string copied;
        TestUi().ExpectDialog(CZavNoContractState::kDialogId, CZavNoContractState::kClose,
                              [&](platform::DialogState& s) {
                                  auto& state = dynamic_cast<CZavNoContractState&>(s);
                                  EXPECT_EQ(state.ClipboardText(), file + "\r\n");
                                  state.mark = true;
                                  copied = state.End();
                              });
        EXPECT_EQ(zav::ZavListPaiementsDlg(channel, file.c_str(), 6), 0);
        EXPECT_EQ(copied, file + ".old\r\n");
        EXPECT_TRUE(PathExists(file + ".old"));
        EXPECT_EQ(TestUi().Dialogs().size(), 1u) << "Fermer: no payment list";
    }

    TEST_F(ListPaymentsTest, TheContractsListWithStillNoContractEndsThere)
    {
        TestUi().ExpectDialog(CZavNoContractState::kDialogId, CZavNoContractState::kContracts);
        TestUi().ExpectDialog(zav::CZavContractsState::kDialogId, platform::kCancel);
        EXPECT_EQ(zav::ZavListPaiementsDlg(channel, file.c_str(), 5), 0);
        EXPECT_TRUE(PathExists(file)) << "unmarked";
    }

    TEST_F(ListPaymentsTest, ARegisteredContractLeadsToThePaymentList)
    {
        TestUi().ExpectDialog(CZavNoContractState::kDialogId, CZavNoContractState::kContracts);
        TestUi().ExpectDialog(zav::CZavContractsState::kDialogId, platform::kCancel,
                              [this](platform::DialogState& s) {
                                  Drive("add", "5|Banque A|A-55|1|0|0\n");
                                  dynamic_cast<zav::CZavContractsState&>(s).Add();
                              });
        TestUi().ExpectDialog(zav::CZavPaymentsState::kDialogId, platform::kCancel);
        EXPECT_EQ(zav::ZavListPaiementsDlg(channel, file.c_str(), 6), 0);
        // A file of the list alone, or an operation not asked, needs no contract.
        TestUi().ExpectDialog(zav::CZavPaymentsState::kDialogId, platform::kCancel);
        EXPECT_EQ(zav::ZavListPaiementsDlg(channel, nullptr, 6), 0);
        Drive("contracts", "");
        TestUi().ExpectDialog(zav::CZavPaymentsState::kDialogId, platform::kCancel);
        EXPECT_EQ(zav::ZavListPaiementsDlg(channel, file.c_str(), 4), 0);
    }

    TEST_F(ListPaymentsTest, AFileThatCannotBeMarkedIsNamed)
    {
        WriteFileBytes(file + ".old", "taken");
        CZavNoContractState state(file);
        state.mark = true;
        TestUi().ExpectMessage(25);
        EXPECT_EQ(state.End(), "");
        EXPECT_EQ(ReadFileBytes(file + ".old"), "taken");
        EXPECT_EQ(state.Path(), file);
    }

}  // namespace
}  // namespace zavtest
