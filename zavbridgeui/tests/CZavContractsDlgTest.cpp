#include "zavbridgeui/CZavContractsDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <cstring>

#include "kestrom/CKestromApp.h"
#include "kestrom/PasswordHash.h"
#include "kestromui/WindowHelpers.h"
#include "zavbridge/CZavContractsState.h"
#include "zavbridge/CZavNoContractState.h"
#include "zavbridge/CZavPasswordState.h"
#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavChannel.h"
#include "zavbridge/tests/ZavFixture.h"
#include "zavbridgeui/CZavNoContractDlg.h"

namespace {

using norvale::testing::TestUi;
using zav::CZavContractsState;
using zavtest::WriteFileBytes;

void Shot(QWidget& window, const std::string& name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + QString::fromStdString(name) + ".png");
}

template <class T> T* Control(QWidget& dialog, int id)
{
    return qobject_cast<T*>(FindControl(&dialog, id));
}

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
    auto* bvr = Control<QTreeWidget>(dialog, 1000);
    auto* dta = Control<QTreeWidget>(dialog, 1001);
    ASSERT_EQ(bvr->topLevelItemCount(), 1);
    ASSERT_EQ(dta->topLevelItemCount(), 3);
    EXPECT_EQ(bvr->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(dta->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(dta->topLevelItem(0)->text(3), "BVR/DTA");
    EXPECT_TRUE(Control<QCheckBox>(dialog, 1023)->isVisibleTo(&dialog));
    Shot(dialog, Name("zav-129"));

    // Selecting PostFinance, absent from the BVR list, selects nothing there.
    dta->setCurrentItem(dta->topLevelItem(1));
    EXPECT_EQ(bvr->currentItem(), nullptr);
    dta->setCurrentItem(dta->topLevelItem(0));
    EXPECT_EQ(bvr->currentItem(), bvr->topLevelItem(0));
    dta->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(state.Rows(CZavContractsState::kDtaList)[2].ticked);

    Control<QCheckBox>(dialog, 1023)->setChecked(true);
    EXPECT_EQ(dta->topLevelItemCount(), 0);
    EXPECT_FALSE(dta->isEnabled());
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
    EXPECT_EQ(Control<QTreeWidget>(dialog, 1001)->topLevelItemCount(), 0);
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

INSTANTIATE_TEST_SUITE_P(Languages, ContractsDlgTest, ::testing::Values('F', 'D'));

}  // namespace
