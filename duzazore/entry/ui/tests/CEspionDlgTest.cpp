// The usage explorer's window offscreen: each page through its tabs, the
// lists and boxes following the user's clicks, and "Calcul..." of the
// definitions editor; each page is saved as a picture, also at the
// window's minimum size, when NORVALE_SHOTS names a folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <cstdlib>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/entry/CEspionState.h"
#include "duzazore/entry/tests/EntryTestDocument.h"
#include "duzazore/entry/ui/CEspionDlg.h"

namespace {

using S = CEspionState;

// Without the folder this does nothing. Otherwise it saves the window as it stands and again at
// its minimum size, then puts the size back so that the steps after a picture run on the same
// window as before.
void Shot(QWidget& window, const std::string& name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS")) {
        window.grab().save(QString(folder) + "/" + QString::fromStdString(name) + ".png");
        const QSize size = window.size();
        window.resize(window.minimumSizeHint());
        window.grab().save(QString(folder) + "/" + QString::fromStdString(name) + "-min.png");
        window.resize(size);
    }
}

// The dialog's controls have their number as object name. The result is null when no child has
// both that name and the type T.
template <class T> T* Control(QWidget& dialog, int id)
{
    return dialog.findChild<T*>(QString::number(id));
}

// The tab of a page, -1 when it is not present.
int TabOf(QTabBar* tabs, int page)
{
    // Each tab carries its page number as data, so pages are looked up by it and not by position:
    // the explorer opens with one tab and gains others as the user picks.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toInt() == page)
            return i;
    return -1;
}

class CEspionDlgTest : public entrytest::EntryTest {
protected:
    // Sets up one usage to explore: the value of item 101 is calculated as item 100's value times
    // 2, so the first is used by the second.
    void SetUp() override
    {
        EntryTest::SetUp();
        LangInitModules();
        salary = AddItem(100, rub::kIndemnite, rub::kModeNumerique, "Salaire mensuel");
        doubled = AddItem(101, rub::kIndemnite, rub::kModeNumerique, "Salaire double");
        CCalcul* calcul = nullptr;
        doubled->GetCalcul(rub::MakeFieldId(101, rub::kValeur), calcul);
        calcul->SetText(Compile("@Ind:Salaire mensuel * 2"), &doc->GetTable());
    }

    CRubrique* salary = nullptr;
    CRubrique* doubled = nullptr;
};

// One continuous session, where each step needs the one before: the search picks a field, the
// field lists the calculation using it, and the calculation gives the formula page its text.
TEST_F(CEspionDlgTest, PagesFollowTheUsersClicks)
{
    S state(doc.get(), &doc->GetTable(), S::kModeDefinitions, &doc->GetExplorerHistory(), 0);
    CEspionDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Espion");
    auto* tabs = Control<QTabBar>(dialog, S::kTabs);
    auto* search = Control<QListWidget>(dialog, S::kSearchList);
    auto* usedBy = Control<QListWidget>(dialog, S::kUsedByList);
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_TRUE(search->isVisible());
    EXPECT_FALSE(usedBy->isVisible());
    EXPECT_TRUE(Control<QComboBox>(dialog, S::kKeywordCombo)->isVisible());
    EXPECT_EQ(Control<QCheckBox>(dialog, S::kFirstBox)->text(), "Valeur");
    // The last letter matters: both items begin with "Salaire", and the "m" leaves only "Salaire
    // mensuel".
    QTest::keyClicks(Control<QLineEdit>(dialog, S::kFilter), "ind:salaire m");
    ASSERT_EQ(search->count(), 1);
    Shot(dialog, "dialog-1649-search");

    // Picking the field: the found page, what uses it.
    search->setCurrentRow(0);
    // The test never touches the tabs here; selecting the row is what moves the dialog to the
    // found page.
    EXPECT_EQ(tabs->tabData(tabs->currentIndex()).toInt(), S::kTrouve);
    EXPECT_TRUE(usedBy->isVisible());
    ASSERT_EQ(usedBy->count(), 1);
    EXPECT_EQ(usedBy->item(0)->text().toStdString(),
              doubled->GetName(rub::MakeFieldId(101, rub::kValeur) | rub::kNameWithPrefix));
    // A field alone gives the button nothing to open; it becomes enabled below, once a calculation
    // is picked in the used-by list.
    EXPECT_FALSE(Control<QPushButton>(dialog, S::kCalcul)->isEnabled());
    Shot(dialog, "dialog-1649-found");

    // The calculation: the fields it uses, its text, and "Calcul...".
    usedBy->setCurrentRow(0);
    EXPECT_EQ(tabs->tabData(tabs->currentIndex()).toInt(), S::kUtilisees);
    EXPECT_EQ(Control<QListWidget>(dialog, S::kUsedFieldsList)->count(), 2);
    EXPECT_TRUE(Control<QPushButton>(dialog, S::kCalcul)->isEnabled());
    Shot(dialog, "dialog-1649-used");
    tabs->setCurrentIndex(TabOf(tabs, S::kFormule));
    auto* formula = Control<QPlainTextEdit>(dialog, S::kFormula);
    EXPECT_TRUE(formula->isVisible());
    EXPECT_TRUE(formula->toPlainText().contains("* 2"));
    Shot(dialog, "dialog-1649-formula");
    // The answer is registered before the click that opens the calculation editor. Its script
    // swaps the tokens for a version with 3 as the factor and ends with OK.
    Ui().ExpectDialog(CCalculState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        dynamic_cast<CCalculState&>(s).m_tokens = Compile("@Ind:Salaire mensuel * 3");
    });
    QTest::mouseClick(Control<QPushButton>(dialog, S::kCalcul), Qt::LeftButton);
    // The formula page is still the current one, so the new text must arrive without another pick
    // or tab change.
    EXPECT_TRUE(formula->toPlainText().contains("* 3"));

    tabs->setCurrentIndex(TabOf(tabs, S::kHistorique));
    auto* history = Control<QListWidget>(dialog, S::kHistoryList);
    EXPECT_TRUE(history->isVisible());
    // Two rows were picked above, the field and then the calculation using it, yet one entry is
    // expected.
    EXPECT_EQ(history->count(), 1);
    Shot(dialog, "dialog-1649-history");

    // Back to the search: the field is let go.
    tabs->setCurrentIndex(TabOf(tabs, S::kRecherche));
    // 0 means that no field is current, and the used-by list is hidden again as at the opening.
    EXPECT_EQ(state.CurrentField(), 0);
    EXPECT_FALSE(usedBy->isVisible());
    dialog.accept();
}

}  // namespace
