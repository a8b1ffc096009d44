// A clerk pays January through e-transfer, in the program's and the
// bridge's real windows, with a stand-in for the outside product: the
// contracts command registers a contract, the payment command writes the
// bank file and the list of payment files opens with it, ready to be sent;
// sent, the payment dialog's waiting files show it transmitted.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include <filesystem>
#include <string>

#include "duzazore/app/CZavTransferBridge.h"
#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/ProgramWindows.h"
#include "duzazore/app/ui/tests/JanuaryPayroll.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/exchange/CDTAListState.h"
#include "duzazore/exchange/CPaiementState.h"
#include "duzazore/exchange/PaymentCollection.h"
#include "duzazore/exchange/PaymentCommand.h"
#include "kestrom/KestromClock.h"
#include "platform/SilentUi.h"
#include "platform/SpecialFolders.h"
#include "zavbridge/CZavContractsState.h"
#include "zavbridge/CZavPaymentsState.h"
#include "zavbridge/tests/ZavFixture.h"
#include "zavbridgeui/ZavWindows.h"
#include "zavbridgeui/tests/ZavWindowTest.h"

namespace {

using norvale::testing::Click;
using zavwindows::Control;
using zavwindows::Rows;
using zavwindows::Shot;

constexpr int kContractsCommand = 33025;
constexpr int kSent = 17;

void InstallWindows(platformui::QtUi& ui)
{
    InstallProgramWindows(ui);
    InstallZavWindows(ui);
}

class TransferClerkTest : public zavtest::ZavTest {
protected:
    void SetUp() override
    {
        ZavTest::SetUp();
        KestromClock::Set([] { return LocalTime{2026, 1, 23, 10, 0, 0}; });
        LangInitModules();
        payments = root + "/payments";
        const std::string path = root + "/janvier.sal6";
        {
            CDuzazoreDoc doc;
            ASSERT_TRUE(doc.LoadFile(platform::ProgramFolder() + "/MODELE6.SAL6"));
            januarypay::FillJanuary(doc, false);
            // The document's e-transfer folders, no contract chosen yet.
            doc.SetTransferSettings(";" + contracts + ";" + root + "/bvr;" + payments);
            ASSERT_TRUE(doc.SaveFile(path));
        }
        CTransferBridge::Set(&m_bridge);
        platform::SetUi(&m_silent);
        ASSERT_TRUE(m_app.InitInstance({path}));
        m_doc = &m_app.MainFrame()->ActiveFrame()->GetDocument();
    }
    void TearDown() override
    {
        platform::SetUi(&m_silent);
        m_app.ExitInstance();
        CTransferBridge::Set(nullptr);
        platform::SetUi(&norvale::testing::TestUi());
        ZavTest::TearDown();
    }
    void Run(int command)
    {
        platform::SetUi(&m_ui);
        m_app.UpdateFrame();
        EXPECT_TRUE(m_app.MainFrame()->Execute(command)) << command;
        platform::SetUi(&m_silent);
        EXPECT_TRUE(m_ui.Played());
        EXPECT_TRUE(m_ui.Verify());
    }

    std::string payments;
    CZavTransferBridge m_bridge;
    platform::SilentUi m_silent;
    norvale::testing::PlayingUi m_ui{InstallWindows};
    CDuzazoreApp m_app;
    CDuzazoreDoc* m_doc = nullptr;
};

TEST_F(TransferClerkTest, TheBankFileIsListedAfterThePaymentAndSent)
{
    // The contracts command: "Ajouter" registers the bank contract, ticked
    // for payment files.
    m_ui.Plays(zav::CZavContractsState::kDialogId, [this](QDialog& d) {
        zavwindows::RegisterPaymentContract(
            d, [this] { Drive("add", "5|Banque Cantonale Neuchateloise|A-55 1234|1|0|0\n"); });
    });
    Run(kContractsCommand);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_doc->GetTransferSettings().rfind("5-DTA:1,;", 0), 0u) << m_doc->GetTransferSettings();

    // The payment command writes the bank file; the list of payment files
    // opens with it, ticked, and sends it.
    m_ui.Plays(CPaiementState::kTemplate, [](QDialog& d) {
        EXPECT_TRUE(Control<QWidget>(d, CPaiementState::kWaitingFiles)->isVisibleTo(&d));
        EXPECT_TRUE(Control<QComboBox>(d, CPaiementState::kAccounts)->currentText().startsWith("CH93"));
        Click(d, platform::kOk);
    });
    m_ui.Plays(CDTAListState::kTemplate, [](QDialog& d) {
        Click(d, CDTAListState::kDta);
        EXPECT_FALSE(d.isVisible()) << "every order written";
    });
    std::string file;
    m_ui.Plays(zav::CZavPaymentsState::kDialogId, [&](QDialog& d) {
        CMyListState& rows = Rows(d, 1000);
        ASSERT_EQ(rows.GetCount(), 1);
        EXPECT_EQ(rows.GetItemString(0, 0), "CH93 0076 2011 6238 5295 7");
        EXPECT_EQ(rows.GetItemString(0, 1), "duzazore");
        EXPECT_EQ(rows.GetItemString(0, 2), "2026-01-23 10h00");
        EXPECT_EQ(rows.GetItemCheck(0), 1);
        // 5'100 + 5'200 less 6.4 % (AVS/AI/APG 5.3 %, AC 1.1 %) = 9'640.80.
        EXPECT_TRUE(
            Control<QLabel>(d, 1012)->text().contains("2 ordres de paiement, pour un total de 9'640.80 Frs."))
            << Control<QLabel>(d, 1012)->text().toStdString();
        Shot(d, "zav-130-after-payment");
        m_ui.ExpectHelp("/help/opae-dta.htm");
        Click(d, 9);
        file = payments + "/CH93 0076 2011 6238 5295 7[duzazore](2026-01-23 10h00).DTA";
        EXPECT_TRUE(std::filesystem::exists(file));
        m_ui.ExpectMessage(kSent);
        Click(d, 1003);  // "Envoyer par Dravel"
        const auto calls = Log();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(),
                  (std::vector<std::string>{"ZAV_SendFileEx", calls.back()[1], contracts, file, "2"}));
        Click(d, 1);
    });
    // Dialog 173 comes back with the payments made; its "Fichiers en
    // attente" shows the file transmitted.
    m_ui.Plays(CPaiementState::kTemplate, [](QDialog& d) {
        EXPECT_TRUE(Control<QComboBox>(d, CPaiementState::kAccounts)
                        ->currentText()
                        .endsWith(QString::fromUtf8("(0 à payer, 2 déjà payés)")));
        Click(d, CPaiementState::kWaitingFiles);
    });
    m_ui.Plays(zav::CZavPaymentsState::kDialogId, [](QDialog& d) {
        ASSERT_EQ(Rows(d, 1000).GetCount(), 1);
        EXPECT_EQ(Rows(d, 1000).GetItemString(0, 3), "Transmis");
        EXPECT_EQ(Rows(d, 1000).GetItemCheck(0), 0);
        Click(d, 1);
    });
    Run(kCmdPaymentFile);
    EXPECT_TRUE(std::filesystem::exists(file + ".old"));
    EXPECT_FALSE(std::filesystem::exists(file));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(GetPaidMarkers(*m_doc, i, 0), 1u) << i;
}

}  // namespace
