// The viewer and the grouping criteria, shown offscreen in French and
// German, and the posting dialog handing over between them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include <cstdlib>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CGroupingState.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/CPostingState.h"
#include "dalvo32/CViewEntriesState.h"
#include "dalvo32ui/CGroupingDlg.h"
#include "dalvo32ui/CPostingDlg.h"
#include "dalvo32ui/CViewEntriesDlg.h"
#include "dalvo32ui/tests/DalvoWindowTest.h"
#include "kestrom/DlgPlacement.h"
#include "kestromui/WindowHelpers.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace dalvo;
using namespace dalvowindows;
using norvale::testing::TestUi;

class ViewerWindowsTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override
    {
        CDalvoContext::Get().Reset();
        CDalvoContext::Get().SetLanguage(GetParam());
        CTargetSlot& slot = engine.Slot(0);
        slot.path = "/compta/Compta 2024.cre";
        slot.key = 1;
        slot.from = D(1, 1, 2024);
        slot.to = D(31, 12, 2024);
        Write(D(31, 1, 2024), "5000", "1020", "Salaires janvier", "6'000.  ");
        Write(D(31, 1, 2024), "5700", "2270", "AVS janvier", "318.  ");
        engine.Sort();
    }
    void TearDown() override { CDalvoContext::Get().Reset(); }
    std::string Name(const char* window) const { return std::string(window) + "-" + GetParam(); }
    void Write(Day date, const char* debit, const char* credit, const char* label, const char* amount)
    {
        PostingLine line;
        line.date = date;
        line.debit = debit;
        line.credit = credit;
        line.piece = "S-1";
        line.label = label;
        line.amount = amount;
        ASSERT_EQ(engine.Write(line), 0);
    }

    CPostingEngine engine;
};

TEST_P(ViewerWindowsTest, ViewerFiltersAndExports)
{
    CViewEntriesState state(engine);
    CViewEntriesDlg dialog(state);
    dialog.show();
    Shot(dialog, Name("dalvo-181"));
    const QSize opened = dialog.size();
    dialog.resize(dialog.width() + 200, dialog.height() + 120);
    Shot(dialog, Name("dalvo-181-large"));
    auto* list = Control<QTreeWidget>(dialog, CViewEntriesState::kList);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 0);
    // No series holds a currency.
    EXPECT_TRUE(list->isColumnHidden(7));
    EXPECT_FALSE(list->isColumnHidden(5));

    auto* first = Control<QLineEdit>(dialog, CViewEntriesState::kFirst);
    first->setText("x");
    emit first->editingFinished();
    EXPECT_EQ(first->text(), "1");

    const std::string path = norvale::testing::TestRoot() + "/vue.txt";
    TestUi().ExpectFileChoice(path);
    Control<QPushButton>(dialog, CViewEntriesState::kExport)->click();
    EXPECT_EQ(norvale::testing::ReadFileBytes(path).substr(0, 11), "31.01.2024\t");
    TestUi().ExpectFileChoice(norvale::testing::TestRoot() + "/nowhere/vue.txt");
    TestUi().ExpectMessage(1005);
    Control<QPushButton>(dialog, CViewEntriesState::kExport)->click();
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_TRUE(dialog.isVisible());

    Control<QPushButton>(dialog, CViewEntriesState::kGroupings)->click();
    EXPECT_EQ(dialog.result(), CViewEntriesState::kGroupingsAnswer);
    // The enlarged size is kept in the library's profile and comes back
    // (within the screen).
    EXPECT_TRUE(ReadDlgPlacement(kProfileKey, 181).has_value());
    CViewEntriesDlg again(state);
    again.show();
    EXPECT_GE(again.height(), opened.height() + 100);
}

TEST_P(ViewerWindowsTest, GroupingEditsRowsUnderTheirColumns)
{
    CGroupingState state(engine);
    CGroupingDlg dialog(state);
    dialog.show();
    QApplication::processEvents();
    Shot(dialog, Name("dalvo-185"));
    auto* list = Control<QTreeWidget>(dialog, CGroupingState::kList);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_FALSE(Control<QPushButton>(dialog, CGroupingState::kDelete)->isEnabled());
    // The debit column stands over its editor.
    auto* debit = Control<QLineEdit>(dialog, CGroupingState::kDebit);
    const int columnLeft =
        list->viewport()->mapTo(&dialog, QPoint(list->header()->sectionPosition(1), 0)).x();
    EXPECT_NEAR(columnLeft, debit->mapTo(&dialog, QPoint(0, 0)).x(), 2);

    debit->setText("5000");
    Control<QLineEdit>(dialog, CGroupingState::kLabelPattern)->setText("Sal*");
    Control<QLineEdit>(dialog, CGroupingState::kLabel)->setText("Salaires");
    EXPECT_EQ(list->topLevelItem(0)->text(4), "Sal* > Salaires");
    Control<QPushButton>(dialog, CGroupingState::kDuplicate)->click();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_TRUE(Control<QPushButton>(dialog, CGroupingState::kDelete)->isEnabled());
    debit->setText("5700");
    Control<QPushButton>(dialog, CGroupingState::kOkView)->click();
    EXPECT_EQ(dialog.result(), CGroupingState::kViewAnswer);
    CGroupingRule rule;
    ASSERT_EQ(engine.Grouping().Count(), 2);
    ASSERT_TRUE(engine.Grouping().GetRule(1, rule));
    EXPECT_EQ(rule.debit, "5700");
    EXPECT_EQ(rule.label, "Salaires");
}

TEST_P(ViewerWindowsTest, PostingDialogOpensTheGroupingThenTheViewer)
{
    CPostingState state(engine);
    state.kind = kPayrollKind;
    state.entries = 2;
    CPostingDlg dialog(state);
    dialog.show();
    TestUi().ExpectDialog(CGroupingState::kTemplate, CGroupingState::kViewAnswer);
    TestUi().ExpectDialog(CViewEntriesState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        EXPECT_EQ(dynamic_cast<CViewEntriesState&>(s).tab, 1);
    });
    Control<QPushButton>(dialog, CPostingState::kDefine)->click();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_TRUE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewerWindowsTest, ::testing::Values('F', 'D'));

}  // namespace
