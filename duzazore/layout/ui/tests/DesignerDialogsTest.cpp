// The designer's small dialogs as a user drives them, grabbed offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/layout/CCumulEmployesState.h"
#include "duzazore/layout/CFiltreIndemnitesState.h"
#include "duzazore/layout/CFormatDateState.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGrilleState.h"
#include "duzazore/layout/CPeriodeCumulState.h"
#include "duzazore/layout/CPresTypeState.h"
#include "duzazore/layout/ui/CCumulEmployesDlg.h"
#include "duzazore/layout/ui/CFiltreIndemnitesDlg.h"
#include "duzazore/layout/ui/CFormatDateDlg.h"
#include "duzazore/layout/ui/CGrilleDlg.h"
#include "duzazore/layout/ui/CPeriodeCumulDlg.h"
#include "duzazore/layout/ui/CPresTypeDlg.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

// Finds a control by the decimal id in its object name. The result is null when there is no such
// control or it is of another class, which the check for a missing cancel button relies on.
template <class Widget> Widget* Control(QWidget& dialog, int id)
{
    return dialog.findChild<Widget*>(QString::number(id));
}

// A failed ASSERT_TRUE leaves only this helper, not the calling test. Pictures are written only
// when NORVALE_SHOTS names a folder.
void Show(QDialog& dialog, const char* name)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        dialog.grab().save(QString(folder) + "/" + name + ".png");
}

class DesignerDialogsTest : public ::testing::Test {
protected:
    // The dialogs read their texts while they are constructed, so the language modules must be
    // there before a test makes one. The language state is a singleton shared by the tests, hence
    // the reset after each.
    void SetUp() override { LangInitModules(); }
    void TearDown() override { CLangState::Instance().Reset(); }
};

// An undefined kind is shown as the employee list and, once accepted, stored as that, although the
// user never touched the kind group.
TEST_F(DesignerDialogsTest, KindDialogTicksTheListForAnUndefinedKind)
{
    CPresTypeState state(CGraList::kUndefined, CGraList::kMonth);
    CPresTypeDlg dialog(state);
    Show(dialog, "dialog-178");
    EXPECT_TRUE(Control<QRadioButton>(dialog, CPresTypeState::kEmployeeList)->isChecked());
    EXPECT_EQ(Control<QWidget>(dialog, 2), nullptr);  // no cancel
    Control<QRadioButton>(dialog, CPresTypeState::kQuarter)->click();
    dialog.accept();
    EXPECT_EQ(state.Kind(), CGraList::kEmployeeList);
    EXPECT_EQ(state.Period(), CGraList::kQuarter);
}

// The state is checked without accept(), because this dialog writes each click through. Month
// index 2 alone gives the value 4, which is 1 << 2.
TEST_F(DesignerDialogsTest, PeriodCumulDialogEnablesTheMonthsWithTheirChoice)
{
    CPeriodeCumulState state(0);
    CPeriodeCumulDlg dialog(state);
    Show(dialog, "dialog-136");
    auto* march = Control<QCheckBox>(dialog, CPeriodeCumulState::kFirstMonth + 2);
    EXPECT_FALSE(march->isEnabled());
    Control<QRadioButton>(dialog, CPeriodeCumulState::kMonths)->click();
    EXPECT_TRUE(march->isEnabled());
    march->click();
    EXPECT_EQ(state.Value(), 4);
}

// The employee choice pairs value 3 with button 403 and value 4 with button 404.
TEST_F(DesignerDialogsTest, EmployeeCumulAndGridDialogs)
{
    CCumulEmployesState cumul(3);
    CCumulEmployesDlg cumulDialog(cumul);
    Show(cumulDialog, "dialog-169");
    EXPECT_TRUE(Control<QRadioButton>(cumulDialog, 403)->isChecked());
    Control<QRadioButton>(cumulDialog, 404)->click();
    cumulDialog.accept();
    EXPECT_EQ(cumul.Value(), 4);

    CGrilleState grid(11, 8, false, false);
    CGrilleDlg gridDialog(grid);
    Show(gridDialog, "dialog-132");
    auto* x = Control<QLineEdit>(gridDialog, CGrilleState::kStepX);
    EXPECT_EQ(x->text(), "11");
    // Only the display changes its unit: 11 steps of a quarter millimetre read 2.75, and accepting
    // must turn that back into exactly 11.
    Control<QCheckBox>(gridDialog, CGrilleState::kMillimetres)->click();
    EXPECT_EQ(x->text(), "2.75");
    Control<QCheckBox>(gridDialog, CGrilleState::kMagnetic)->click();
    gridDialog.accept();
    EXPECT_EQ(grid.StepX(), 11);
    EXPECT_TRUE(grid.Magnetic());
    EXPECT_TRUE(grid.Millimetres());
}

TEST_F(DesignerDialogsTest, DateFormatAndFilterDialogs)
{
    CFormatDateState date{CDateAspect()};
    CFormatDateDlg dateDialog(date);
    Show(dateDialog, "dialog-155");
    auto* example = Control<QLabel>(dateDialog, CFormatDateState::kExample);
    EXPECT_EQ(example->text(), "1.2.2001");
    auto* separator = Control<QLineEdit>(dateDialog, CFormatDateState::kFirstSeparator);
    separator->setText("-/");
    // setText does not emit textEdited, which Qt keeps for user input, so the test emits it. Of
    // the typed "-/" only the "/" stays, and the example changes its first separator alone.
    emit separator->textEdited(separator->text());
    EXPECT_EQ(separator->text(), "/");
    EXPECT_EQ(example->text(), "1/2.2001");
    // The third mode button stands for a date without a limit.
    Control<QRadioButton>(dateDialog, CFormatDateState::kFirstMode + 2)->click();
    dateDialog.accept();
    EXPECT_EQ(date.Aspect().limit, CDateAspect::kNoLimit);

    CRubriqueTable table;
    CFiltreIndemnitesState filter(nullptr, &table, std::string());
    CFiltreIndemnitesDlg filterDialog(filter);
    Show(filterDialog, "dialog-1646");
    Control<QLineEdit>(filterDialog, CFiltreIndemnitesState::kEdit)->setText("%");
    // The expected message is announced before accept(), since it comes up during that call. The
    // filter "%" is refused, so the dialog must still be open afterwards.
    TestUi().ExpectMessageText("faux");
    filterDialog.accept();
    EXPECT_TRUE(filterDialog.isVisible());
}

}  // namespace
