// The e-transfer contracts command (33025): offered when the component is
// installed; it shows the contracts of the document's channel, then marks
// the document modified.
#include <gtest/gtest.h>

#include <QAction>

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
    bool installed = true;
    int shown = 0;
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

        bridge.installed = false;
        main->UpdateActions();
        EXPECT_FALSE(main->Action(kContracts)->isEnabled());
        app.ExitInstance();
    }
    platform::SetUi(nullptr);
}

}  // namespace
