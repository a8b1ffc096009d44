#include "zavbridgeui/CZavPaymentsDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include "kestrom/CKestromApp.h"
#include "platform/Registry.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"
#include "zavbridge/CZavApp.h"
#include "zavbridge/CZavBvrState.h"
#include "zavbridge/CZavPaymentsState.h"
#include "zavbridgeui/CZavBvrDlg.h"
#include "zavbridge/ZavChanel.h"
#include "zavbridgeui/tests/ZavWindowTest.h"

namespace {

using zavwindows::Click;
using zavwindows::ClickBox;
using zavwindows::Control;
using zavwindows::Rows;
using zavwindows::Shot;

class PaymentsDlgTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override
    {
        KestromSetLang(GetParam());
        zav::CZavApp::Get().Reset();
        payments = norvale::testing::MakeTestFolder("payments");
        using norvale::testing::WriteFileBytes;
        WriteFileBytes(payments + "/CH93 0076 2011 6238 5295 7[duzazore](2025-01-24 09h05).DTA", "x");
        WriteFileBytes(payments + "/CH93 0076 2011 6238 5295 7[duzazore](2025-01-24 09h05).DTA.info",
                       "[INFO]\r\nFichier : CH93 0076 2011 6238 5295 7\r\nTotal : 14'284.50\r\n");
        WriteFileBytes(payments + "/CH93 0076 2011 6238 5295 7[duzazore](2024-12-20 10h12).DTA.old", "x");
        WriteFileBytes(payments + "/10 12345 2[duzazore](2024-11-22 08h30).OPAE.old", "x");
        channel.paymentsDir = payments;
        channel.mode = 1;
        channel.buffer = buffer;
        channel.bufferSize = sizeof buffer;
    }
    void TearDown() override { KestromSetLang('F'); }
    std::string Name(const char* window) const { return std::string(window) + "-" + GetParam(); }

    std::string payments;
    char buffer[780] = "?";
    zav::ZavChanel channel;
};

TEST_P(PaymentsDlgTest, ListsTheFilesAndShowsTheLowerPartOnDemand)
{
    zav::CZavPaymentsState state(channel);
    state.Open();
    CZavPaymentsDlg dialog(state, nullptr);
    dialog.show();
    CMyListState& rows = Rows(dialog, 1000);
    ASSERT_EQ(rows.GetCount(), 3);
    EXPECT_EQ(rows.GetItemString(0, 0), "CH93 0076 2011 6238 5295 7");
    EXPECT_EQ(rows.GetItemCheck(0), 1);
    EXPECT_TRUE(rows.Row(0)->m_bold);
    EXPECT_FALSE(rows.Row(1)->m_bold);
    EXPECT_EQ(Control<QComboBox>(dialog, 1004)->count(), 3) << "a DTA file is ticked";
    EXPECT_FALSE(dialog.LowerPartShown());
    EXPECT_TRUE(Control<QWidget>(dialog, 9)->isVisibleTo(&dialog))
        << "without the product, the program's book";
    norvale::testing::TestUi().ExpectHelp(GetParam() == 'D' ? "/help/de/help/opae-dta.htm"
                                                            : "/help/fr/help/opae-dta.htm");
    Click(dialog, 9);
    Shot(dialog, Name("zav-130"));
    Click(dialog, 1014);
    EXPECT_TRUE(dialog.LowerPartShown());
    QApplication::processEvents();
    Shot(dialog, Name("zav-130-more"));
    norvale::testing::TestUi().ExpectOpen(payments);
    Click(dialog, 1016);
    ClickBox(dialog, 1000, 0);
    EXPECT_FALSE(state.Rows()[0].ticked);
    EXPECT_FALSE(Control<QWidget>(dialog, 1003)->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(std::string(buffer), ";;;" + payments) << "closing writes the settings line";
    EXPECT_TRUE(platform::Registry::GetString(platform::RegRoot::CurrentUser,
                                              std::string(zav::CZavApp::kProfileKey) + "\\Dialog", "Dlg:130"))
        << "the place is kept under the library's own key";
}

TEST_P(PaymentsDlgTest, BvrFilesAreHandedOver)
{
    const std::string bvr = norvale::testing::MakeTestFolder("bvr");
    norvale::testing::WriteFileBytes(bvr + "/01-234567-8 [000123](2025-01-24).v11", "x");
    norvale::testing::WriteFileBytes(
        bvr + "/01-234567-8 [000123](2025-01-24).v11.info",
        "[INFO]\r\n\r\n2 paiements re\xE7us pour un montant total de 1'234.56 francs.");
    norvale::testing::WriteFileBytes(bvr + "/01-234567-8(2025-01-20).v11.old", "x");
    channel.bvrDir = bvr;
    zav::CZavBvrState state(channel, {});
    state.SetAutoReceive(false);
    state.Open();
    CZavBvrDlg dialog(state, nullptr);
    dialog.show();
    ASSERT_EQ(Rows(dialog, 1000).GetCount(), 2);
    EXPECT_EQ(Rows(dialog, 1000).GetItemString(0, 1), "2025-01-24");
    EXPECT_TRUE(Control<QWidget>(dialog, 1004)->isVisibleTo(&dialog));
    Shot(dialog, Name("zav-132"));
    Click(dialog, 1014);
    QApplication::processEvents();
    Shot(dialog, Name("zav-132-more"));
    Click(dialog, 1003);
    EXPECT_EQ(dialog.result(), zav::CZavBvrState::kTaken);
    EXPECT_EQ(state.Taken(), std::vector<std::string>{bvr + "/01-234567-8 [000123](2025-01-24).v11"});
}

INSTANTIATE_TEST_SUITE_P(Languages, PaymentsDlgTest, ::testing::Values('F', 'D'));

}  // namespace
