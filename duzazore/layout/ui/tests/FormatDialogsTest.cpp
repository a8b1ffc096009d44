// The designer's aspect and number format dialogs as a user drives them,
// in French and German, grabbed offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/layout/CAspectRectangleState.h"
#include "duzazore/layout/CFormatRubriqueState.h"
#include "duzazore/layout/ui/CAspectRectangleDlg.h"
#include "duzazore/layout/ui/CFormatRubriqueDlg.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

// Gives null when the id is absent or the widget is of another class; the tests use the result
// unchecked, so the class asked for must match.
template <class Widget> Widget* Control(QWidget& dialog, int id)
{
    return dialog.findChild<Widget*>(QString::number(id));
}

// Each test runs once per language, with the parameter as the language pushed in SetUp().
class FormatDialogsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        LangInitModules();
        // The German table is loaded on top of the modules so that language 1 has its texts when
        // it is pushed.
        ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
        ASSERT_TRUE(LangPush(GetParam(), true));
    }
    void TearDown() override
    {
        // Undoes the push from SetUp() before the shared language state is reset for the next
        // test.
        LangPop();
        CLangState::Instance().Reset();
    }
    void Show(QDialog& dialog, const std::string& name) const
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The suffix keeps the French and German pictures of one dialog from overwriting each
        // other.
        if (const char* folder = std::getenv("NORVALE_SHOTS"))
            dialog.grab().save(QString(folder) + "/" + QString::fromStdString(name) +
                               (GetParam() == 0 ? "-F" : "-D") + ".png");
    }
};

// Starts with borders that differ, so that "all the same" is unticked. The left width 3 is shown
// as entry 4 and comes back from the state as 4, so a width need not survive the dialog unchanged.
TEST_P(FormatDialogsTest, AspectDialogTiesTheBordersAndTakesAColour)
{
    CRectAspect aspect;
    aspect.left = 3;
    aspect.right = 1;
    aspect.top = 1;
    aspect.bottom = -1;
    aspect.borderColor = 0x800000;
    aspect.backgroundColor = 0xE0FFFF;
    CAspectRectangleState state(aspect);
    CAspectRectangleDlg dialog(state);
    Show(dialog, "dialog-152");
    auto* left = Control<QComboBox>(dialog, CAspectRectangleState::kFirstBorder);
    EXPECT_EQ(left->currentIndex(), 4);  // "gras (1mm)"
    EXPECT_FALSE(Control<QCheckBox>(dialog, CAspectRectangleState::kAllSame)->isChecked());

    // Real key strokes are sent because they emit the edit signals that setText leaves out. A
    // radius requires equal borders: typing one ticks the box and copies the left border's entry
    // to the fourth.
    QTest::keyClicks(Control<QLineEdit>(dialog, CAspectRectangleState::kRadius), "12");
    EXPECT_TRUE(Control<QCheckBox>(dialog, CAspectRectangleState::kAllSame)->isChecked());
    EXPECT_EQ(Control<QComboBox>(dialog, CAspectRectangleState::kFirstBorder + 3)->currentIndex(), 4);
    // The colour answer must be set up before the click that asks for it. The second colour button
    // is the background's, as the result shows.
    TestUi().ExpectColorChoice(0x00C0FF);
    Control<QPushButton>(dialog, CAspectRectangleState::kFirstColorButton + 1)->click();
    Show(dialog, "dialog-152-rounded");
    // Unticking the box sets the radius back to 0 but leaves the borders equal, so the bottom
    // width is 4 at the end and not the original -1.
    Control<QCheckBox>(dialog, CAspectRectangleState::kAllSame)->click();
    EXPECT_EQ(Control<QLineEdit>(dialog, CAspectRectangleState::kRadius)->text(), "0");
    dialog.accept();
    const CRectAspect result = state.Result();
    EXPECT_EQ(result.left, 4);
    EXPECT_EQ(result.bottom, 4);
    EXPECT_EQ(result.radius, 0);
    EXPECT_EQ(result.backgroundColor, 0x00C0FFu);
}

// Choosing an accounting part must clear the item name and disable the number fields, while the
// decimals are still brought into range on accept.
TEST_P(FormatDialogsTest, FormatDialogDisablesTheFormatsOfAnAccountingPart)
{
    CValueFormat format;
    InitValueFormat(format);
    // With the standard number switched off the decimal fields start enabled, so that their later
    // disabling can be seen.
    format.standardNumber = 0;
    format.showItemName = 0;
    CFormatRubriqueState state(format);
    CFormatRubriqueDlg dialog(state);
    Show(dialog, "dialog-164");
    auto* minimum = Control<QLineEdit>(dialog, CFormatRubriqueState::kMinDecimals);
    EXPECT_TRUE(minimum->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(dialog, CFormatRubriqueState::kHourFormat)->isEnabled());
    // The hours' formats are written with the chosen separator.
    auto* separator = Control<QComboBox>(dialog, CFormatRubriqueState::kTimeSeparator);
    separator->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, the signal of a user's choice, so it is emitted by
    // hand.
    emit separator->activated(1);
    EXPECT_EQ(Control<QComboBox>(dialog, CFormatRubriqueState::kHourFormat)->itemText(3), "09.30.45");

    // The item name is ticked first; otherwise the check that "Débit" clears it would prove
    // nothing.
    Control<QCheckBox>(dialog, CFormatRubriqueState::kItemName)->click();
    Control<QCheckBox>(dialog, 907)->click();  // "Débit"
    EXPECT_FALSE(Control<QCheckBox>(dialog, CFormatRubriqueState::kItemName)->isChecked());
    EXPECT_FALSE(minimum->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(dialog, CFormatRubriqueState::kSpecialNumber)->isEnabled());
    Show(dialog, "dialog-164-posting");
    // Program code can fill a disabled field, and accept() still reads it. The minimum 9 comes
    // back as 6, and the maximum 3, which lies below that, comes back as 6 too.
    minimum->setText("9");
    Control<QLineEdit>(dialog, CFormatRubriqueState::kMaxDecimals)->setText("3");
    dialog.accept();
    const CValueFormat result = state.Result();
    EXPECT_EQ(result.minDecimals, 6);
    EXPECT_EQ(result.maxDecimals, 6);
    EXPECT_EQ(result.postingPart, 2);
    EXPECT_EQ(result.timeSeparator, '.');
}

// 0 is French and 1 is German. The tests compare indexes, numbers and states but no translated
// text, so the same expectations hold for both.
INSTANTIATE_TEST_SUITE_P(Languages, FormatDialogsTest, ::testing::Values(0, 1));

}  // namespace
