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

class ViewerWindowsTest : public EngineWindowTest {
protected:
    void SetUp() override
    {
        EngineWindowTest::SetUp();
        Write(D(31, 1, 2024), "5000", "1020", "Salaires janvier", "6'000.  ");
        Write(D(31, 1, 2024), "5700", "2270", "AVS janvier", "318.  ");
        engine.Sort();
    }
};

TEST_P(ViewerWindowsTest, ViewerFiltersAndExports)
{
    CViewEntriesState state(engine);
    CViewEntriesDlg dialog(state);
    dialog.show();
    Shot(dialog, Name("dalvo-181"));
    const QSize opened = dialog.size();
    CMyListCtrl* list = EntryList(dialog);
    ASSERT_NE(list, nullptr);
    const int labelWidth = list->columnWidth(4);
    dialog.resize(dialog.width() + 200, dialog.height() + 120);
    Shot(dialog, Name("dalvo-181-large"));
    // The stretched columns share the room won.
    EXPECT_GT(list->columnWidth(4), labelWidth + 40);
    ASSERT_EQ(list->State().GetCount(), 3);
    EXPECT_EQ(list->State().GetItemKind(0), kSeriesRow);
    EXPECT_TRUE(list->topLevelItem(0)->isFirstColumnSpanned());
    EXPECT_EQ(list->State().GetCurrentItem(), 0);
    EXPECT_EQ(list->topLevelItem(2)->text(5), "318.00");
    // No series holds a currency: its column is squeezed to nothing.
    EXPECT_EQ(list->State().Columns()[7].width, 0);
    EXPECT_GT(list->State().Columns()[5].width, 0);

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

    dialog.move(40, 30);
    Control<QPushButton>(dialog, CViewEntriesState::kGroupings)->click();
    EXPECT_EQ(dialog.result(), CViewEntriesState::kGroupingsAnswer);
    // The place and enlarged size are kept in the library's profile and come
    // back (within the screen).
    EXPECT_TRUE(ReadDlgPlacement(kProfileKey, 181).has_value());
    CViewEntriesDlg again(state);
    again.show();
    EXPECT_GE(again.height(), opened.height() + 100);
    // Wider than the screen, it starts at the screen's left edge.
    EXPECT_EQ(again.y(), 30);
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
