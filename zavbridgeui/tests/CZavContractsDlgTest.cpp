#include "zavbridgeui/CZavContractsDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include <cstring>

#include "kestrom/CKestromApp.h"
#include "kestrom/PasswordHash.h"
#include "platformui/QtUi.h"
#include "testsupport/HelpKeyTest.h"
#include "zavbridge/CZavApp.h"
#include "zavbridge/CZavAskState.h"
#include "zavbridge/CZavBvrState.h"
#include "zavbridge/CZavContractsState.h"
#include "zavbridge/CZavNewPasswordState.h"
#include "zavbridge/CZavNoContractState.h"
#include "zavbridge/CZavPasswordState.h"
#include "zavbridge/CZavPaymentsState.h"
#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavChannel.h"
#include "zavbridge/tests/ZavFixture.h"
#include "zavbridgeui/CZavNoContractDlg.h"
#include "zavbridgeui/ZavWindows.h"
#include "zavbridgeui/tests/ZavWindowTest.h"

namespace {

using norvale::testing::TestUi;
using zav::CZavContractsState;
using zavtest::WriteFileBytes;
using zavwindows::Click;
using zavwindows::ClickBox;
using zavwindows::Control;
using zavwindows::Rows;
using zavwindows::Shot;

class ContractsDlgTest : public zavtest::ZavTest, public ::testing::WithParamInterface<char> {
protected:
    void SetUp() override
    {
        ZavTest::SetUp();
        KestromSetLang(GetParam());
        Drive("contracts", "5|Banque Cantonale Vaudoise|A-55 1234|1|0|1\n7|PostFinance|P-77-4|0|1|0\n"
                           "12|Banque Raiffeisen du Gros-de-Vaud|R-12|1|0|0\n");
        WriteFileBytes(contracts + "/TobrinInfo.dat", "5-BVR:1,5-DTA:0,");
        const std::string line = "5-BVR:1,5-DTA:0,;;;";
        std::memset(buffer, 0, sizeof buffer);
        std::memcpy(buffer, line.data(), line.size());
        channel = zav::ZavOpenChanel(buffer, sizeof buffer);
        ASSERT_NE(channel, nullptr);
        channel->contractsDir = contracts;
    }
    void TearDown() override
    {
        zav::ZavCloseChanel(channel);
        KestromSetLang('F');
        ZavTest::TearDown();
    }
    std::string Name(const char* window) const { return std::string(window) + "-" + GetParam(); }

    char buffer[780];
    zav::ZavChanel* channel = nullptr;
};

TEST_P(ContractsDlgTest, ShowsBothListsAndTicksEachOnItsOwn)
{
    CZavContractsState state(*channel);
    state.Open();
    CZavContractsDlg dialog(state, nullptr);
    dialog.show();
    QApplication::processEvents();
    CMyListState& bvr = Rows(dialog, 1000);
    CMyListState& dta = Rows(dialog, 1001);
    ASSERT_EQ(bvr.GetCount(), 1);
    ASSERT_EQ(dta.GetCount(), 3);
    EXPECT_EQ(bvr.GetItemCheck(0), 1);
    EXPECT_EQ(dta.GetItemCheck(0), 0);
    EXPECT_EQ(dta.GetItemString(0, 3), "BVR/DTA");
    auto* list = Control<CMyListCtrl>(dialog, 1001);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "5") << "the box column first";
    EXPECT_EQ(list->topLevelItem(0)->textAlignment(1) & Qt::AlignRight, Qt::AlignRight);
    EXPECT_TRUE(Control<QCheckBox>(dialog, 1023)->isVisibleTo(&dialog));
    Shot(dialog, Name("zav-129"));
    TestUi().ExpectHelp("/help/contrats.htm");
    Click(dialog, 9);  // the product's help is installed

    // Selecting PostFinance, absent from the BVR list, selects nothing there.
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(bvr.GetCurrentItem(), -1);
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_EQ(bvr.GetCurrentItem(), 0);
    ClickBox(dialog, 1001, 2);
    EXPECT_FALSE(state.Rows(CZavContractsState::kDtaList)[2].ticked);
    EXPECT_EQ(bvr.GetCurrentItem(), -1) << "Raiffeisen serves payments only";

    // While the product rewrites its contract file, the BVR list says so.
    std::vector<std::string> waiting;
    const auto shows = state.onFilling;
    state.onFilling = [&] {
        shows();
        waiting.push_back(bvr.GetItemString(0, 2));
        EXPECT_EQ(bvr.GetCount(), 1);
        Shot(dialog, Name("zav-129-waiting"));
    };
    Drive("add", "14|Banque Migros|M-14|1|0|1\n");
    Click(dialog, 1003);
    EXPECT_EQ(waiting, std::vector<std::string>{zav::ZavString(10)});
    EXPECT_EQ(bvr.GetCount(), 2);
    EXPECT_EQ(bvr.GetItemString(1, 0), "14");

    Control<QCheckBox>(dialog, 1023)->setChecked(true);
    EXPECT_EQ(dta.GetCount(), 0);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(Control<QWidget>(dialog, 1002)->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_P(ContractsDlgTest, AccessRefusedShowsNoContract)
{
    WriteFileBytes(contracts + "/TobrinInfo.dat", MakePasswordHash("secret", 1000) + "^5-BVR:1,");
    zav::ZavCloseChanel(channel);
    channel = zav::ZavOpenChanel(buffer, sizeof buffer);
    channel->contractsDir = contracts;
    TestUi().ExpectDialog(zav::CZavPasswordState::kDialogId, platform::kCancel);
    CZavContractsState state(*channel);
    state.Open();
    CZavContractsDlg dialog(state, nullptr);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(Rows(dialog, 1001).GetCount(), 0);
    EXPECT_FALSE(Control<QWidget>(dialog, 1003)->isEnabled());
    EXPECT_TRUE(Control<QWidget>(dialog, 1013)->isEnabled()) << "the password may still be given";
    EXPECT_TRUE(Control<QWidget>(dialog, 1002)->isEnabled());
    Shot(dialog, Name("zav-129-refused"));
}

TEST_P(ContractsDlgTest, NoContractNoticeCopiesThePathAndMarksOnRequest)
{
    const std::string file = norvale::testing::MakeTestFolder("payments") + "/Lohn 2025[duzazore](x).DTA";
    WriteFileBytes(file, "x");
    zav::CZavNoContractState state(file);
    CZavNoContractDlg dialog(state, nullptr);
    dialog.show();
    Shot(dialog, Name("zav-131"));
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(file + "\r\n"));
    Control<QCheckBox>(dialog, zav::CZavNoContractState::kMarkBox)->setChecked(true);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), zav::CZavNoContractState::kClose);
    EXPECT_TRUE(zavtest::PathExists(file + ".old"));
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(file + ".old\r\n"));
}

// F1 in each of the bridge's windows opens that window's page of the book,
// in the language in use.
TEST_P(ContractsDlgTest, F1OpensEachWindowsPageOfTheBook)
{
    platformui::QtUi ui;
    InstallZavWindows(ui);
    channel->paymentsDir = norvale::testing::MakeTestFolder("payments");
    channel->bvrDir = norvale::testing::MakeTestFolder("bvr");
    zav::CZavAskState ask;
    zav::CZavPasswordState password(MakePasswordHash("secret", 1000));
    zav::CZavNewPasswordState newPassword;
    zav::CZavNoContractState noContract(channel->paymentsDir + "/Lohn 2025[duzazore](x).DTA");
    CZavContractsState contractsList(*channel);
    contractsList.Open();
    zav::CZavPaymentsState payments(*channel);
    payments.Open();
    zav::CZavBvrState bvr(*channel, {});
    bvr.SetAutoReceive(false);
    bvr.Open();
    // Without the outside product's own help folder, its topics are the book's pages.
    zavtest::SetMachine("InstallDir", norvale::testing::MakeTestFolder("product without help"));
    struct Window {
        int id;
        platform::DialogState& state;
        const char* page;
    };
    const Window windows[] = {
        {zav::CZavAskState::kDialogId, ask, "zav-usage.htm"},
        {zav::CZavPasswordState::kDialogId, password, "zav-password.htm"},
        {zav::CZavNewPasswordState::kDialogId, newPassword, "zav-newpassword.htm"},
        {zav::CZavNoContractState::kDialogId, noContract, "zav-nocontract.htm"},
        {zav::CZavContractsState::kDialogId, contractsList, "contrats.htm"},
        {zav::CZavPaymentsState::kDialogId, payments, "opae-dta.htm"},
        {zav::CZavBvrState::kDialogId, bvr, "bvr.htm"},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.id);
        const std::unique_ptr<QDialog> dialog = ui.MakeDialog(window.id, window.state, nullptr);
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        EXPECT_EQ(norvale::testing::ExpectOwnPage(*dialog, GetParam() == 'D' ? "de" : "fr"), window.page);
        dialog->reject();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ContractsDlgTest, ::testing::Values('F', 'D'));

}  // namespace
