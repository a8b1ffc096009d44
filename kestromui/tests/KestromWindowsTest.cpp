#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>

#include "kestrom/CAskIfSaveState.h"
#include "kestrom/CKestromApp.h"
#include "kestrom/CWaitState.h"
#include "kestrom/WaitDlg.h"
#include "kestromui/CAskIfSaveDlg.h"
#include "kestromui/CLinkStatic.h"
#include "kestromui/CWaitDlg.h"
#include "kestromui/KestromWindows.h"
#include "kestromui/WindowHelpers.h"
#include "platform/ScriptedUi.h"
#include "platformui/QtText.h"
#include "platformui/QtUi.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

// With NORVALE_SHOTS naming a folder, each window is saved there as a
// picture, to look at it as a user would.
void Shot(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

template <class T> T* Control(QWidget& dialog, int id)
{
    return qobject_cast<T*>(FindControl(&dialog, id));
}

QString Text(const std::string& cp1252)
{
    return platformui::ToQt(cp1252);
}

// The progress windows come through the program's UI service, as in the program.
class WaitWindowTest : public ::testing::Test {
protected:
    WaitWindowTest()
        : m_scope(m_ui)
    {
        InstallKestromWindows(m_ui);
    }
    ~WaitWindowTest() override { QApplication::restoreOverrideCursor(); }

    static CWaitDlg* Window()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "CWaitDlg" && w->isVisible())
                return dynamic_cast<CWaitDlg*>(w);
        }
        return nullptr;
    }

    platformui::QtUi m_ui;
    platform::UiScope m_scope;
};

TEST_F(WaitWindowTest, CancelIsHiddenUnlessAskedAndAClickOnlyDisablesIt)
{
    CWaitState without(201);
    without.Open2();
    ASSERT_TRUE(Window());
    EXPECT_FALSE(Control<QPushButton>(*Window(), 2)->isVisible());
    without.Close();
    EXPECT_EQ(Window(), nullptr);

    CWaitState state(201);
    state.SetOper("Copie de Rozizuze 2024.sal6\nvers la disquette", 0);
    state.Open(1);
    state.SetRange(40);
    state.SetProgress(12);
    state.SetProgressCount(12, 40);
    CWaitDlg* window = Window();
    ASSERT_TRUE(window);
    EXPECT_EQ(Control<QLabel>(*window, 1131)->text(), "Copie de Rozizuze 2024.sal6\nvers la disquette");
    EXPECT_EQ(Control<QLabel>(*window, 102)->text(), "12 / 40");
    Shot(*window, "wait-201");
    QPushButton* cancel = Control<QPushButton>(*window, 2);
    ASSERT_TRUE(cancel->isVisible());
    EXPECT_EQ(cancel->text(), "Annuler");
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(state.IfUndo(), 1);
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WaitWindowTest, EveryTemplateShowsItsControls)
{
    CWaitState steps(202);
    steps.Open2();
    steps.SetText(1401);
    steps.SetProgress(7);
    EXPECT_EQ(Control<QLabel>(*Window(), 101)->text(), "7");
    Shot(*Window(), "wait-202");
    steps.Close();

    CWaitState opening(203);
    opening.SetOper("C:\\Salaires\\Rozizuze 2024.sal6", 0);
    opening.Open(1);
    opening.SetRange(100);
    opening.SetProgress(63);
    EXPECT_EQ(Window()->windowTitle(), "Ouverture du fichier");
    EXPECT_FALSE(Control<QLabel>(*Window(), 201)->isVisible());
    Shot(*Window(), "wait-203");
    opening.Close();

    CWaitState timer(204);
    timer.SetRange(60);
    timer.SetOper(WaitDlgOperText(2, "Rozizuze").c_str(), 0);
    timer.Open2();
    timer.Tick();
    EXPECT_EQ(Control<QLabel>(*Window(), 102)->text(), Text("dur\xE9"
                                                            "e ind\xE9termin\xE9"
                                                            "e"));
    EXPECT_FALSE(Control<QLabel>(*Window(), 128)->pixmap().isNull());
    Shot(*Window(), "wait-204");
    timer.Close();

    CWaitState empty(205);
    empty.Open2();
    empty.SetRange(3);
    empty.SetProgress(1);
    empty.SetProgressCount(5, 0);
    EXPECT_EQ(Control<QLabel>(*Window(), 102)->text(), "5");
    Shot(*Window(), "wait-205");
}

TEST_F(WaitWindowTest, ModalTimerRunsUntilATickEndsIt)
{
    std::atomic<int> watched{1};
    CWaitState timer(204);
    timer.SetRange(60);
    timer.SetWatched(&watched);
    CWaitDlg window(timer);
    int ticks = 0;
    EXPECT_EQ(window.RunModal(0,
                              [&] {
                                  if (++ticks == 20)
                                      watched = 0;
                                  return timer.Tick();
                              }),
              2);
    EXPECT_EQ(ticks, 20);
    EXPECT_FALSE(window.isVisible());
}

TEST(AskIfSaveDlgTest, ShowsTheFileNameWidenedAndEndsWithTheButton)
{
    const CAskIfSaveState state("Rozizuze 2024.sal6", "");
    const std::pair<int, int> buttons[] = {{6, 6}, {7, 7}, {2, 2}, {1, 1}};
    for (const auto& [id, result] : buttons) {
        CAskIfSaveDlg dialog(state);
        dialog.show();
        EXPECT_EQ(Control<QLabel>(dialog, 201)->text(), Text("Enregistrer les modifications apport\xE9"
                                                             "es \xE0 Rozizuze 2024.sal6 ?"));
        EXPECT_EQ(Control<QPushButton>(dialog, 1)->isVisible(), false);
        if (id == 6)
            Shot(dialog, "askifsave-271");
        Control<QPushButton>(dialog, id)->click();  // the OK command too, though hidden
        EXPECT_EQ(dialog.result(), result) << id;
        EXPECT_FALSE(dialog.isVisible());
    }
    CAskIfSaveDlg escaped(state);
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_EQ(escaped.result(), 2);

    const CAskIfSaveState shortName("a.sal6", "Salaires");
    CAskIfSaveDlg narrow(shortName);
    CAskIfSaveDlg wide(state);
    narrow.show();
    wide.show();
    EXPECT_EQ(narrow.windowTitle(), "Salaires");
    EXPECT_GT(wide.width(), narrow.width());
    EXPECT_GE(
        Control<QLabel>(wide, 201)->width(),
        Control<QLabel>(wide, 201)->fontMetrics().horizontalAdvance(Control<QLabel>(wide, 201)->text()));
}

TEST(AskIfSaveDlgTest, GermanTexts)
{
    CKestromApp::Get().Reset();
    KestromSetLang('D');
    CAskIfSaveDlg dialog(CAskIfSaveState("c.sal6", ""));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Speichern der Daten");
    EXPECT_EQ(Control<QPushButton>(dialog, 7)->text(), "&Nein");
    Shot(dialog, "askifsave-271-de");
    CKestromApp::Get().Reset();
}

TEST(WindowHelpersTest, ComboDropWidthFitsTheWidestItem)
{
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* combo = new QComboBox(&dialog);
    combo->addItems({"Disque", "Disquette A:", "Dossier sur le r\xC3\xA9seau de l'entreprise (serveur)"});
    combo->setFixedWidth(80);
    layout->addWidget(combo);
    dialog.show();
    const QFontMetrics metrics(combo->font());
    const int widest = metrics.horizontalAdvance(combo->itemText(2)) + metrics.horizontalAdvance('W');
    EXPECT_EQ(SetComboDropWidth(combo, 0, nullptr), widest);
    EXPECT_EQ(combo->view()->minimumWidth(), widest);
    EXPECT_EQ(SetComboDropWidth(combo, 50, nullptr), 50);  // limited
    combo->setMaxVisibleItems(2);
    EXPECT_EQ(SetComboDropWidth(combo, 0, nullptr),
              widest + combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo));
}

TEST(WindowHelpersTest, ControlsByIdEnableCheckMoveAndCentre)
{
    QWidget dialog;
    dialog.resize(300, 200);
    auto* check = new QCheckBox("x", &dialog);
    check->setObjectName("1004");
    auto* icon = new QLabel(&dialog);
    icon->setObjectName("202");
    check->move(10, 10);
    EnableAndCheck(&dialog, 1004, 0);
    EXPECT_FALSE(check->isEnabled());
    EXPECT_EQ(check->checkState(), Qt::Unchecked);
    EnableAndCheck(&dialog, 1004, 2);
    EXPECT_TRUE(check->isEnabled());
    EXPECT_EQ(check->checkState(), Qt::PartiallyChecked);
    EnableControl(&dialog, 1004, false);
    EXPECT_FALSE(check->isEnabled());
    EnableControl(&dialog, 9999, false);  // no such control
    MoveControlBy(&dialog, 1004, 25);
    EXPECT_EQ(check->pos(), QPoint(35, 10));
    SetStdIcon(&dialog, 202, QStyle::SP_MessageBoxWarning);
    EXPECT_FALSE(icon->pixmap().isNull());
    dialog.show();
    CenterOnScreen(&dialog);
    EXPECT_EQ(dialog.frameGeometry().center(), dialog.screen()->availableGeometry().center());
}

TEST(CLinkStaticTest, CaptionAndAddressStandInForEachOther)
{
    CLinkStatic byAddress;
    byAddress.SetURL("https://www.norvale.ch/ombrive");
    byAddress.Prepare();
    EXPECT_EQ(byAddress.text(), "https://www.norvale.ch/ombrive");
    CLinkStatic byCaption;
    byCaption.setText("https://www.norvale.ch");
    byCaption.Prepare();
    EXPECT_EQ(byCaption.URL(), "https://www.norvale.ch");
    EXPECT_TRUE(byCaption.font().underline());
    EXPECT_EQ(byCaption.TextColour(), QColor(0, 0, 238));
    EXPECT_EQ(byCaption.width(), byCaption.sizeHint().width());  // fits its text
}

TEST(CLinkStaticTest, ClickOpensAndMarksVisitedOrReports)
{
    QWidget dialog;
    auto* link = new CLinkStatic(&dialog);
    link->setText("Informations sur l'archive chiffr\xC3\xA9"
                  "e");
    link->SetURL("https://www.norvale.ch/ombrive");
    link->Prepare();
    dialog.show();
    Shot(dialog, "linkstatic");
    TestUi().ExpectOpen("https://www.norvale.ch/ombrive");
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_TRUE(link->Visited());
    EXPECT_EQ(link->TextColour(), QColor(85, 26, 139));

    CLinkStatic other;
    other.SetURL("file:///etc/passwd");
    other.Prepare();
    other.show();
    TestUi().ExpectMessageText("Unable to open hyperlink:\n\nThe operating system denied");
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_FALSE(other.Visited());
}

}  // namespace
