// Dialog 154 as a user drives it: a label sheet chosen, columns typed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <vector>

#include "duzazore/core/CLangState.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CImpressionPresentationState.h"
#include "duzazore/layout/ui/CImpressionPresentationDlg.h"

namespace {

using State = CImpressionPresentationState;

// The object name is the control id in decimal; a wrong id or class gives null.
template <class Widget> Widget* Control(QWidget& dialog, int id)
{
    return dialog.findChild<Widget*>(QString::number(id));
}

// The dialog must recognise 210 x 297 as A4 upright, then let a label sheet replace the columns,
// options and employee choice together.
TEST(PageSetupDialogTest, ALabelSheetSetsThePageAndItsOptions)
{
    LangInitModules();
    CGraList list;
    list.SetPageSize(210, 297);
    list.SetColumns(1);
    list.SetKindAndPeriod(CGraList::kEachEmployee, CGraList::kMonth);
    State state(list, std::vector<const CGraList*>(300, nullptr), 0);
    CImpressionPresentationDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* family = Control<QComboBox>(dialog, State::kFamily);
    auto* paper = Control<QComboBox>(dialog, State::kPaper);
    EXPECT_EQ(family->currentText(), "Papier format A");
    EXPECT_EQ(paper->currentText(), "A4 vertical");
    EXPECT_TRUE(Control<QRadioButton>(dialog, State::kForEachEmployee)->isChecked());
    EXPECT_FALSE(Control<QWidget>(dialog, State::kSplitCalc)->isEnabled());
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        dialog.grab().save(QString(folder) + "/dialog-154.png");

    family->setCurrentIndex(4);
    // The combo boxes emit activated only for a user's choice, so each setCurrentIndex is followed
    // by the signal. The family comes first, because the paper index is one within the chosen
    // family.
    emit family->activated(4);
    // Closes the paper list in case choosing the family opened it; on a closed list this does
    // nothing.
    paper->hidePopup();
    paper->setCurrentIndex(14);
    emit paper->activated(14);
    EXPECT_EQ(Control<QLineEdit>(dialog, State::kFirstNumber + 6)->text(), "2");
    EXPECT_EQ(Control<QLineEdit>(dialog, State::kFirstNumber + 2)->text(), "0");
    for (int box = 0; box < 4; ++box)
        EXPECT_TRUE(Control<QCheckBox>(dialog, State::kFirstFlag + box)->isChecked()) << box;
    EXPECT_FALSE(Control<QCheckBox>(dialog, State::kFirstFlag + 4)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, State::kAllEmployees)->isChecked());
    // Number field 6 holds the columns: the sheet put 2 there, and the 25 typed now is cut to 10
    // in the result.
    Control<QLineEdit>(dialog, State::kFirstNumber + 6)->setText("25");
    dialog.accept();
    // A fresh list shows that the values come from the state and not from the list the dialog was
    // opened with.
    CGraList target;
    state.ApplyTo(target);
    EXPECT_EQ(target.GetColumns(), 10);
    // 47 is 32 + 8 + 4 + 2 + 1. The kind stays kEachEmployee even though the sheet moved the radio
    // button to kAllEmployees.
    EXPECT_EQ(target.GetFlags(), 47);
    EXPECT_EQ(target.GetKind(), CGraList::kEachEmployee);
    CLangState::Instance().Reset();
}

}  // namespace
