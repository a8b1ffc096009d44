// The e-transfer commands: offered when the component is installed. The
// contracts (33025) are shown, then the document is marked modified; the
// product's settings (33021) are followed by its journal unless cancelled;
// the journal (33022) alone.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CTransferBridge.h"
#include "platform/SilentUi.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestRoot.h"

namespace {

constexpr int kContracts = 33025;
constexpr int kSettings = 33021;
constexpr int kJournal = 33022;

class ContractsBridge : public CTransferBridge {
public:
    ContractsBridge() { CTransferBridge::Set(this); }
    ~ContractsBridge() override { CTransferBridge::Set(nullptr); }
    std::unique_ptr<CTransferChannel> OpenChannel(char*, int) override { return nullptr; }
    bool Installed() override { return installed; }
    int ListContracts(CTransferChannel*) override
    {
        ++shown;
        return 0;
    }
    int CommParams(CTransferChannel*, int mode) override
    {
        calls.push_back("settings " + std::to_string(mode));
        return settingsAnswer;
    }
    int ShowList(CTransferChannel*) override
    {
        calls.push_back("journal");
        return 0;
    }
    bool installed = true;
    int shown = 0;
    int settingsAnswer = 1;
    std::vector<std::string> calls;
};

TEST(TransferCommandTest, ContractsAreShownThenTheDocumentIsModified)
{
    platform::SilentUi silent;
    platform::SetUi(&silent);
    const std::string path = norvale::testing::TestRoot() + "/paie.sal6";
    {
        CDuzazoreDoc doc;
        ASSERT_TRUE(doc.LoadFile(platform::ProgramFolder() + "/MODELE6.SAL6"));
        ASSERT_TRUE(doc.SaveFile(path));
    }
    ContractsBridge bridge;
    {
        CDuzazoreApp app;
        ASSERT_TRUE(app.InitInstance({path}));
        CMainFrame* main = app.MainFrame();
        CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
        ASSERT_FALSE(doc.IsModified());
        main->UpdateActions();
        ASSERT_NE(main->Action(kContracts), nullptr);
        EXPECT_TRUE(main->Action(kContracts)->isEnabled());
        EXPECT_TRUE(main->Execute(kContracts));
        EXPECT_EQ(bridge.shown, 1);
        EXPECT_TRUE(doc.IsModified());

        // Both stand in the file menu after the contracts.
        QMenu* file = main->menuBar()->actions().at(0)->menu();
        const QList<QAction*> entries = file->actions();
        const qsizetype contracts = entries.indexOf(main->Action(kContracts));
        ASSERT_GE(contracts, 0);
        ASSERT_GT(entries.size(), contracts + 2);
        EXPECT_EQ(entries[contracts + 1], main->Action(kSettings));
        EXPECT_EQ(entries[contracts + 2], main->Action(kJournal));
        EXPECT_TRUE(main->Execute(kSettings));
        EXPECT_TRUE(main->Execute(kJournal));
        bridge.settingsAnswer = 0;
        EXPECT_TRUE(main->Execute(kSettings));
        EXPECT_EQ(bridge.calls, (std::vector<std::string>{"settings 0", "journal", "journal", "settings 0"}));

        bridge.installed = false;
        main->UpdateActions();
        for (int id : {kContracts, kSettings, kJournal})
            EXPECT_FALSE(main->Action(id)->isEnabled()) << id;
        app.ExitInstance();
    }
    platform::SetUi(nullptr);
}

}  // namespace
