#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "duzazore/core/CLangState.h"
#include "duzazore/shell/CCmdTarget.h"
#include "duzazore/shell/CCommandRouter.h"
#include "duzazore/shell/CShellDocument.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/shell/ui/BroadcastMessage.h"
#include "duzazore/shell/ui/CCommandManager.h"
#include "duzazore/shell/ui/CMyMDIChildWnd.h"
#include "duzazore/shell/ui/CPrivateMessageTarget.h"
#include "duzazore/shell/ui/CPropertyPageOk.h"
#include "duzazore/shell/ui/CPropertySheetOk.h"
#include "platformui/QtText.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

// With NORVALE_SHOTS naming a folder, each window is saved there as a
// picture, to look at it as a user would.
void Shot(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { LangInitModules(); }
    void TearDown() override { CLangState::Instance().Reset(); }
};

class Page : public CPropertyPageOk {
public:
    Page(int id, QWidget* parent = nullptr)
        : CPropertyPageOk(id, 51, parent)
    {
        edit = new QLineEdit(this);
        edit->setObjectName("1001");
        connect(edit, &QLineEdit::editingFinished, this, [this] { ended = edit->text(); });
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel("Taux", this));
        layout->addWidget(edit);
        SelectAllOnFocus(edit);
    }
    bool OnKillActive() override
    {
        seen = ended;
        return !ended.isEmpty();
    }
    QLineEdit* edit;
    QString ended;
    QString seen;
};

TEST_F(UiTest, ASheetWithoutOkClosesOnlyWithCancelAndAPageEndsItsEditBeforeLeaving)
{
    CPropertySheetOk sheet(61440);
    auto* first = new Page(4101);
    auto* second = new Page(4102);
    sheet.AddPage(first);
    sheet.AddPage(second);
    sheet.Prepare(false);
    sheet.show();
    EXPECT_FALSE(sheet.OkButton()->isEnabled());
    EXPECT_FALSE(sheet.findChild<QPushButton*>("1")->isEnabled());
    EXPECT_TRUE(sheet.findChild<QPushButton*>("2")->isEnabled());
    for (QPushButton* button : sheet.findChildren<QPushButton*>())
        EXPECT_TRUE(button->objectName() == "1" || button->objectName() == "2" ||
                    button->objectName() == "9");
    Shot(sheet, "sheet");
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());

    auto* tabs = sheet.findChild<QTabWidget*>();
    first->edit->setFocus();
    tabs->setCurrentIndex(1);  // the page's data is not valid: it stays
    EXPECT_EQ(tabs->currentIndex(), 0);
    first->edit->setFocus();
    QTest::keyClicks(first->edit, "7.5");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(first->seen, "7.5");  // the edit had ended when the page judged
    EXPECT_EQ(tabs->currentIndex(), 1);
    sheet.reject();
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(UiTest, TheSheetsHelpShowsThePageInFront)
{
    const std::string folder = norvale::testing::TestRoot();
    std::filesystem::create_directories(folder + "/help");
    std::ofstream(folder + "/help/hidd_coeff_lpp.htm") << "<html></html>";
    SetProgramHelpFile(folder + "/ziziduza6.hlp");
    CPropertySheetOk sheet(61440);
    auto* first = new Page(126);
    first->ended = "1";
    sheet.AddPage(first);
    sheet.AddPage(new Page(167));
    sheet.show();
    sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
    norvale::testing::TestUi().ExpectHelp("hidd_coeff_lpp.htm");
    QTest::mouseClick(sheet.findChild<QPushButton*>("9"), Qt::LeftButton);
    EXPECT_EQ(norvale::testing::TestUi().Pending(), 0u);
    SetProgramHelpFile("");
}

class Doc : public CShellDocument {
public:
    bool OnOpenDocument(const std::string&) override { return true; }
    bool OnSaveDocument(const std::string&) override { return true; }
    bool CompleteMode() const override { return complete; }
    bool complete = true;
};

class Receiver : public QWidget, public CPrivateMessageTarget {
public:
    using QWidget::QWidget;
    void OnPrivateMessage(int message, intptr_t wParam, intptr_t) override
    {
        got.emplace_back(message, int(wParam));
    }
    std::vector<std::pair<int, int>> got;
};

TEST_F(UiTest, ADocumentWindowIsTitledFromItsDocumentAndKeepsTheSlotWhileItLives)
{
    // The windows the area still holds at the end go before their document.
    Doc doc;
    QMdiArea area;
    area.resize(640, 400);
    doc.SetTitle("x");
    CMyMDIChildWnd* slot = nullptr;
    auto* frame = new CMyMDIChildWnd(&doc);
    auto* inner = new QWidget;
    auto* receiver = new Receiver(inner);
    frame->setWidget(inner);
    area.addSubWindow(frame);
    frame->SetFrameName("Tableau g\xE9n\xE9ral", &slot);
    frame->resize(420, 240);
    area.show();
    EXPECT_EQ(slot, frame);
    doc.SetModifiedFlag();
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("x* - Tableau général, Mode complet"));
    Shot(area, "mdi-child");
    doc.complete = false;
    EXPECT_TRUE(doc.DoSave("/tmp/ignored/x"));
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("x - Tableau général, Mode simplifié"));

    auto* second = new CMyMDIChildWnd(&doc);
    area.addSubWindow(second);
    second->SetFrameName("Pr\xE9sentation");  // no slot: the first keeps it
    EXPECT_EQ(slot, frame);
    frame->SendPresentationSlot(3);
    EXPECT_EQ(receiver->got, (std::vector<std::pair<int, int>>{{0x852, 3}}));
    delete frame;
    EXPECT_EQ(slot, nullptr);
}

class App : public CCmdTarget {
public:
    bool HandlesCommand(int id) const override { return id == 57600 || id == 32886; }
    void OnCommand(int id) override
    {
        ran.push_back(id);
        complete = !complete;
    }
    bool OnUpdateCommand(CCmdUI& ui) override
    {
        if (ui.Id() != 32886)
            return false;
        ui.SetCheck(complete);
        ui.SetText(complete ? "&Mode complet\tCtrl+Y" : "&Mode simplifi\xE9\tCtrl+Y");
        return true;
    }
    std::vector<int> ran;
    bool complete = true;
};

TEST_F(UiTest, EachCommandIsOneActionUpdatedBeforeItsMenuOpensAndAfterEachCommand)
{
    CCommandRouter router;
    App app;
    router.SetTarget(CCommandRouter::kApplication, &app);
    CCommandManager commands(router);
    QAction* newFile = commands.Action(57600, "&Nouveau\tCtrl+N");
    QAction* mode = commands.Action(32886, "&Mode");
    QAction* nobody = commands.Action(57603, "&Enregistrer");
    EXPECT_EQ(commands.Action(57600), newFile);
    EXPECT_EQ(newFile->objectName(), "57600");
    EXPECT_EQ(newFile->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_FALSE(nobody->isEnabled());
    EXPECT_TRUE(mode->isChecked());

    mode->trigger();
    EXPECT_EQ(app.ran, std::vector<int>{32886});
    EXPECT_FALSE(mode->isChecked());
    EXPECT_EQ(mode->text(), QString::fromUtf8("&Mode simplifié"));

    QMenu menu;
    menu.addAction(newFile);
    menu.addAction(mode);
    commands.Watch(&menu);
    app.complete = true;  // changed behind the actions' back
    emit menu.aboutToShow();
    EXPECT_TRUE(mode->isChecked());
    EXPECT_FALSE(commands.Run(57603));
}

}  // namespace
