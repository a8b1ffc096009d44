// The period and sort dialogs of the grouping criteria, offscreen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CGroupPeriodState.h"
#include "dalvo32/CSortState.h"
#include "dalvo32ui/CGroupPeriodDlg.h"
#include "dalvo32ui/CSortDlg.h"
#include "dalvo32ui/tests/DalvoWindowTest.h"
#include "kestromui/WindowHelpers.h"

namespace {

using namespace dalvo;
using namespace dalvowindows;

using PeriodSortWindowsTest = LanguageTest;

TEST_P(PeriodSortWindowsTest, PeriodShowsWeekdayAndMonthNote)
{
    CGroupPeriodState state;
    DayFromDate(2024, 1, 31, state.start);
    CGroupPeriodDlg dialog(state);
    dialog.show();
    EXPECT_FALSE(Control<QLabel>(dialog, CGroupPeriodState::kMonthNote)->isVisible());
    auto* days = Control<QLineEdit>(dialog, CGroupPeriodState::kDays);
    days->setText("30");
    emit days->editingFinished();
    Shot(dialog, Name("dalvo-182"));
    EXPECT_TRUE(Control<QLabel>(dialog, CGroupPeriodState::kMonthNote)->isVisible());
    EXPECT_EQ(Control<QLabel>(dialog, CGroupPeriodState::kWeekday)->text().isEmpty(), false);
    Control<QPushButton>(dialog, platform::kOk)->click();
    EXPECT_EQ(state.days, 30);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_P(PeriodSortWindowsTest, SortReadsTheThreeKeys)
{
    CSortState state;
    state.keys = {1, 0, 0};
    CSortDlg dialog(state);
    dialog.show();
    Shot(dialog, Name("dalvo-180"));
    auto* third = Control<QComboBox>(dialog, CSortState::kThird);
    ASSERT_EQ(third->count(), CSortState::kKeyCount);
    EXPECT_EQ(Control<QComboBox>(dialog, CSortState::kFirst)->currentIndex(), 1);
    third->setCurrentIndex(8);
    Control<QPushButton>(dialog, platform::kOk)->click();
    EXPECT_EQ(state.keys[2], 8);
}

INSTANTIATE_TEST_SUITE_P(Languages, PeriodSortWindowsTest, ::testing::Values('F', 'D'));

}  // namespace
