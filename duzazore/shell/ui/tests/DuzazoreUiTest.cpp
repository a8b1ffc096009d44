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
#include "duzazore/shell/CAppProfile.h"
#include "duzazore/shell/CCmdTarget.h"
#include "duzazore/shell/CCommandRouter.h"
#include "duzazore/shell/CShellDocument.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/shell/ui/BroadcastMessage.h"
#include "duzazore/shell/ui/CCommandManager.h"
#include "duzazore/shell/ui/CMyListCtrl.h"
#include "duzazore/shell/ui/CMyMDIChildWnd.h"
#include "duzazore/shell/ui/CPrivateMessageTarget.h"
#include "duzazore/shell/ui/CPropertyPageOk.h"
#include "duzazore/shell/ui/CPropertySheetOk.h"
#include "duzazore/shell/ui/DialogPlacement.h"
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

// A dialog with its hidden column labels and the list below them.
struct ListDialog {
    ListDialog()
    {
        dialog.resize(420, 260);
        int left = 10;
        for (const auto& [id, text, width] :
             {std::tuple{1101, "Num", 50}, {1102, "Nom", 150}, {1103, "Montant", 80}}) {
            auto* label = new QLabel(text, &dialog);
            label->setObjectName(QString::number(id));
            label->setGeometry(left, 4, width, 16);
            label->hide();
            left += width + 20;
        }
        list = new CMyListCtrl(&dialog);
        list->setGeometry(10, 10, 400, 240);
    }
    QWidget dialog;
    CMyListCtrl* list;
};

TEST_F(UiTest, TheListShowsItsRowsAndAClickOnTheBoxTogglesIt)
{
    ListDialog d;
    CMyListCtrl& list = *d.list;
    std::vector<std::pair<int, int>> calls;
    list.State().SetCallback([&](int row, int subitem) { calls.emplace_back(row, subitem); });
    ASSERT_TRUE(list.AddStateIconColumn());
    for (int id : {1101, 1102, 1103})
        ASSERT_TRUE(list.AddColumn(id, &d.dialog, id == 1103 ? 2 : 0, id == 1101));
    EXPECT_FALSE(list.AddColumn(9999, &d.dialog, 0, false));
    d.dialog.show();
    list.StretchColumns();
    CMyListState& state = list.State();
    state.RemoveAll(true);
    state.AddItem({"1000", "Salaire mensuel", "5'200.00"});
    state.AddItem({"1005", "Heures suppl\xE9mentaires", "312.50"});
    state.AddItem({"5000", "AVS", "-275.60"});
    state.SetItemBold(2, true);
    state.SetItemCheck(0, 1);
    state.SelectItem(1);
    EXPECT_EQ(list.topLevelItemCount(), 0);  // held: nothing shown yet
    state.EndUpdate();
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(list.currentItem(), list.topLevelItem(1));
    EXPECT_EQ(list.topLevelItem(1)->text(2), QString::fromUtf8("Heures supplémentaires"));
    EXPECT_EQ(list.topLevelItem(2)->textAlignment(3) & Qt::AlignRight, Qt::AlignRight);
    EXPECT_TRUE(list.topLevelItem(2)->font(1).bold());
    EXPECT_EQ(list.columnWidth(0), 20);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 0}}));
    Shot(d.dialog, "list");

    calls.clear();
    const QRect box = list.visualItemRect(list.topLevelItem(2));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(8, box.center().y()));
    EXPECT_EQ(state.GetItemCheck(2), 1);
    EXPECT_EQ(state.GetCurrentItem(), 2);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), std::make_pair(2, -1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(8, list.viewport()->height() - 4));
    EXPECT_EQ(calls.back(), std::make_pair(-1, -1));
}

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

TEST_F(UiTest, APictureColumnShowsThePictureOfEachRowsState)
{
    ListDialog icons;
    ASSERT_TRUE(icons.list->AddIconColumn({500, 501, 4711}));
    ListDialog strip;
    ASSERT_TRUE(strip.list->AddBitmapColumn(501, 8, 16));
    for (ListDialog* d : {&icons, &strip}) {
        ASSERT_TRUE(d->list->AddColumn(1102, &d->dialog, 0, false));
        CMyListState& state = d->list->State();
        state.RemoveAll(true);
        for (int n : {0, 1, 2, 7}) {
            state.AddItem({"Etat " + std::to_string(n)});
            state.SetItemCheck(state.GetCount() - 1, n);
        }
        state.EndUpdate();
    }
    // The third picture does not exist, nor the eighth.
    const bool shown[] = {true, true, false, false};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(!icons.list->topLevelItem(r)->icon(0).isNull(), shown[r]) << r;
        EXPECT_EQ(!strip.list->topLevelItem(r)->icon(0).isNull(), shown[r]) << r;
    }
    EXPECT_FALSE(CMyListCtrl::ProgramPicture(501).isNull());
    icons.dialog.show();
    Shot(icons.dialog, "list-icons");
}

TEST_F(UiTest, AScrollPartnerShowsTheSameFirstRowWhateverItsRowHeight)
{
    ListDialog left;
    ListDialog right;
    QFont large = right.list->font();
    large.setPointSize(large.pointSize() * 2);
    right.list->setFont(large);
    for (ListDialog* d : {&left, &right}) {
        ASSERT_TRUE(d->list->AddColumn(1102, &d->dialog, 0, false));
        d->list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        d->list->State().RemoveAll(true);
        for (int i = 0; i < 80; ++i)
            d->list->State().AddItem({"Ligne " + std::to_string(i)});
        d->list->State().EndUpdate();
        d->dialog.show();
    }
    left.list->SetScrollPartner(right.list);
    right.list->SetScrollPartner(left.list);
    ASSERT_NE(left.list->RowHeight(), right.list->RowHeight());
    left.list->verticalScrollBar()->setValue(20 * left.list->RowHeight());
    EXPECT_EQ(left.list->TopRow(), 20);
    EXPECT_EQ(right.list->TopRow(), 20);
    right.list->verticalScrollBar()->setValue(7 * right.list->RowHeight());
    EXPECT_EQ(left.list->TopRow(), 7);
}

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

TEST_F(UiTest, ADialogOpensWhereItWasLastInsideTheWorkArea)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLineEdit(&dialog));
    MakeResizable(&dialog);
    const QSize initial = dialog.size();
    EXPECT_EQ(dialog.minimumSize(), initial);
    dialog.move(30, 40);
    RestoreDlgPlacement(&dialog, 4711);  // nothing stored: stays put
    EXPECT_EQ(dialog.pos(), QPoint(30, 40));

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    CAppProfile::WriteString("Dialog", "Dlg:4711", "-500,200,-300,400");
    RestoreDlgPlacement(&dialog, 4711);
    dialog.show();
    EXPECT_EQ(dialog.frameGeometry().topLeft(), area.topLeft());
    Shot(dialog, "resizable");
    SaveDlgPlacement(&dialog, 4712);
    const QRect frame = dialog.frameGeometry();
    EXPECT_EQ(CAppProfile::GetString("Dialog", "Dlg:4712"), QString("%1,%2,%3,%4")
                                                                .arg(frame.left())
                                                                .arg(frame.left() + frame.width())
                                                                .arg(frame.top())
                                                                .arg(frame.top() + frame.height())
                                                                .toStdString());
}

// Without a remembered place a dialog opens centred on its owner; one that
// grows past the screen's right edge moves back inside.
TEST_F(UiTest, ADialogWithoutAPlaceOpensCentredOnItsOwnerInsideTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(area.left() + 100, area.top() + 80, 600, 400);
    owner.show();
    QDialog dialog(&owner);
    dialog.resize(300, 200);
    CentreOnOwner(&dialog);
    dialog.show();
    EXPECT_LE((dialog.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 4);

    owner.move(area.right() - 200, area.top() + 80);
    CentreOnOwner(&dialog);
    EXPECT_LE(dialog.frameGeometry().right(), area.right());
    dialog.move(area.right() - 100, area.top());
    dialog.resize(500, 200);
    KeepInsideWorkArea(&dialog);
    EXPECT_LE(dialog.frameGeometry().right(), area.right());
    EXPECT_GE(dialog.frameGeometry().left(), area.left());
}

}  // namespace
