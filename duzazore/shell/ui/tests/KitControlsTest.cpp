/*
 * Drives the shell's edit fields, spin control and info bubble with synthetic key and mouse events
 * and checks the text, beeps, notices and geometry that result. Edit subclasses count beeps, so
 * that a refused key can be checked together with the text it left unchanged. The spin tests share
 * a fixture that ties the control to a numbered field, and they call the timer handler directly
 * instead of waiting. Pictures of the windows are saved only when NORVALE_SHOTS names a folder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include "duzazore/shell/CharFilter.h"
#include "duzazore/shell/ui/CInfoBubble.h"
#include "duzazore/shell/ui/CMySpinCtrl.h"
#include "duzazore/shell/ui/CParEdit.h"
#include "duzazore/shell/ui/CParTextEdit.h"

namespace {

// The folder has to exist already, since QPixmap::save creates none.
void Shot(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

// Counts the beeps instead of sounding them.
class QuietEdit : public CParEdit {
public:
    using CParEdit::CParEdit;
    int beeps = 0;

protected:
    void Beep() override { ++beeps; }
};

// One table row: the text and caret before typing, the keys sent one after the other, the text
// they leave, and how many of them were refused.
struct Typing {
    int type;
    QString before;
    int caret;
    QString keys;
    QString after;
    int refused;
};

TEST(ParEditTest, TypedCharactersAreFilteredByTheFieldsType)
{
    // The caret matters as much as the key: '-' is refused in "12" at caret 1 but gives "-12" at
    // caret 0. A slash typed into a date arrives as a point, so "1" becomes "1.", and is refused
    // after "1.2.". In the last time row both keys are refused, hence 2.
    const Typing cases[] = {
        {kEditAmount, "12", 1, "-", "12", 1},     {kEditAmount, "12", 0, "-", "-12", 0},
        {kEditAmount, "1.5", 3, ".:", "1.5.", 1}, {kEditAmount, "(12", 0, "7", "(712", 0},
        {kEditDate, "1", 1, "/", "1.", 0},        {kEditDate, "1.2.", 4, "/", "1.2.", 1},
        {kEditTime, "", 0, "8:35", "8:35", 0},    {kEditTime, "8:3", 3, ":.", "8:3", 2},
        {kEditNone, "ab", 2, "c", "ab", 1},
    };
    for (const Typing& c : cases) {
        QWidget owner;
        // The owner on the stack deletes the edit at the end of each turn.
        auto* edit = new QuietEdit(c.type, &owner);
        int told = 0;
        // Returning 0 lets the beep follow, so the handler's count and the beep count must agree.
        edit->SetRefuseHandler([&] {
            ++told;
            return 0;
        });
        edit->setText(c.before);
        // Set after the text, because setText moves the caret to the end.
        edit->setCursorPosition(c.caret);
        QTest::keyClicks(edit, c.keys);
        EXPECT_EQ(edit->text(), c.after)
            << c.type << " " << c.before.toStdString() << " + " << c.keys.toStdString();
        EXPECT_EQ(told, c.refused);
        EXPECT_EQ(edit->beeps, c.refused);
    }
}

TEST(ParEditTest, BackspaceWorksInANoneFieldAndForwardedKeysGoToTheOwner)
{
    QuietEdit edit(kEditNone);
    edit.setText("ab");
    edit.setCursorPosition(2);
    // The field refuses typed characters, yet editing keys still have to pass.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "a");

    std::vector<int> forwarded;
    edit.SetForwardKeys({Qt::Key_Up, Qt::Key_Down}, [&](int key) { forwarded.push_back(key); });
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_TRUE(edit.KeyForwarded());
    QTest::keyClick(&edit, Qt::Key_Down, Qt::ShiftModifier);  // Shift keeps it
    // The answer concerns the latest key only: the shifted Down clears what the plain Down had
    // set.
    EXPECT_FALSE(edit.KeyForwarded());
    EXPECT_EQ(forwarded, std::vector<int>{Qt::Key_Down});
    edit.SetRefuseHandler([] { return -1; });  // the owner silences the beep
    QTest::keyClicks(&edit, "x");
    // The count runs over the whole test, so Backspace and the arrows must have been silent too.
    EXPECT_EQ(edit.beeps, 0);
}

TEST(ParEditTest, ArrowsStepTheIntegerWithinItsLimits)
{
    struct Step {
        QString before;
        Qt::Key key;
        QString after;
        int beeps;
    };
    // The steps show both limits, 0 and 32767, where the value stays and the field beeps. Text
    // that is no number is left alone with a beep, while blanks around a number are dropped: " 12
    // " becomes "13".
    const Step steps[] = {
        {"5", Qt::Key_Up, "6", 0},         {"5", Qt::Key_Down, "4", 0},   {"0", Qt::Key_Down, "0", 1},
        {"32767", Qt::Key_Up, "32767", 1}, {"abc", Qt::Key_Up, "abc", 1}, {" 12 ", Qt::Key_Up, "13", 0},
    };
    for (const Step& s : steps) {
        QuietEdit edit(kEditInteger);
        edit.setText(s.before);
        QTest::keyClick(&edit, s.key);
        EXPECT_EQ(edit.text(), s.after) << s.before.toStdString();
        EXPECT_EQ(edit.beeps, s.beeps) << s.before.toStdString();
        // The whole text is selected even after a refused step, as with "0" or "abc".
        EXPECT_EQ(edit.selectedText(), edit.text());
    }
    // A field that hands the arrows to its owner does not step.
    QuietEdit edit(kEditInteger);
    edit.setText("5");
    edit.SetForwardKeys({Qt::Key_Up}, [](int) {});
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "5");
}

class QuietText : public CParTextEdit {
public:
    using CParTextEdit::CParTextEdit;
    int beeps = 0;

protected:
    void Beep() override { ++beeps; }
};

TEST(ParTextEditTest, ALongTextStopsAtItsLengthAndTakesLineFeedsOnlyWhenAllowed)
{
    QuietText edit;
    // Five is the greatest length and false forbids line feeds. Of the seven letters typed next, f
    // and g are refused, which makes the two beeps.
    edit.SetType(kEditLongText, 5, false);
    QTest::keyClicks(&edit, "abcdefg");
    EXPECT_EQ(edit.toPlainText(), "abcde");
    EXPECT_EQ(edit.beeps, 2);
    // Makes room first, so that the refusal below is due to the line feed and not to a full text.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ControlModifier);  // a line feed: refused
    EXPECT_EQ(edit.toPlainText(), "abcd");
    EXPECT_EQ(edit.beeps, 3);
    QTest::keyClick(&edit, Qt::Key_Return);  // Enter always starts a line
    EXPECT_EQ(edit.toPlainText(), "abcd\n");

    QuietText lines;
    lines.SetType(kEditLongText, 100, true);
    QTest::keyClicks(&lines, "ab");
    QTest::keyClick(&lines, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(&lines, "c");
    EXPECT_EQ(lines.toPlainText(), "ab\nc");
    EXPECT_EQ(lines.beeps, 0);

    // Other types filter as the single-line field does.
    QuietText amount(kEditAmount);
    QTest::keyClicks(&amount, "12x");
    EXPECT_EQ(amount.toPlainText(), "12");
    EXPECT_EQ(amount.beeps, 1);
}

// A window with a field and its spin control; the notices are gathered in m_notes, so a test can
// check how many came and with which parameter.
class SpinTest : public ::testing::Test {
protected:
    SpinTest()
    {
        m_owner.resize(160, 60);
        m_edit = new QLineEdit(&m_owner);
        m_edit->setObjectName("1001");
        m_edit->setGeometry(10, 10, 80, 22);
        m_spin = new CMySpinCtrl(&m_owner);
        // The field needs its object name and geometry before this call, which finds it by the
        // number 1001 and places the control beside it. The 7 comes back as the parameter of each
        // notice.
        EXPECT_TRUE(m_spin->CreateForEdit(&m_owner, 1001, 7));
        m_spin->SetNotify([this](int param) { m_notes.push_back(param); });
        m_owner.show();
    }
    // Upper and Lower aim two pixels inside the top and bottom edges, so that a click hits the
    // half that counts up or down.
    QPoint Upper() const { return QPoint(m_spin->width() / 2, 2); }
    QPoint Lower() const { return QPoint(m_spin->width() / 2, m_spin->height() - 2); }

    QWidget m_owner;
    QLineEdit* m_edit;
    CMySpinCtrl* m_spin;
    std::vector<int> m_notes;
};

TEST_F(SpinTest, SitsBesideItsFieldAndStopsAtTheLimitWithoutNotice)
{
    // The field spans x 10 to 90 and y 10 to 32: the control starts 2 pixels to its right and
    // stands out 1 pixel above and below, so 92, 9 and height 24.
    EXPECT_EQ(m_spin->geometry(), QRect(92, 9, 16, 24));
    // No field bears this number. The clicks below show that the failed call leaves the first
    // binding working.
    EXPECT_FALSE(m_spin->CreateForEdit(&m_owner, 4711));
    m_spin->SetRange(0, 3);
    m_edit->setText("2");
    QTest::mouseClick(m_spin, Qt::LeftButton, {}, Upper());
    EXPECT_EQ(m_edit->text(), "3");
    QTest::mouseClick(m_spin, Qt::LeftButton, {}, Upper());
    EXPECT_EQ(m_edit->text(), "3");
    // Two clicks but one notice: 2 to 3 was a step, the click at the limit was not.
    EXPECT_EQ(m_notes, std::vector<int>{7});
    QTest::mouseClick(m_spin, Qt::LeftButton, {}, Lower());
    EXPECT_EQ(m_edit->text(), "2");
    Shot(m_owner, "spin");
}

TEST_F(SpinTest, HeldItRepeatsAfter500ThenEvery100MsAndADoubleClickStepsTwice)
{
    m_edit->setText("10");
    // The press itself steps once, before any timer runs.
    QTest::mousePress(m_spin, Qt::LeftButton, {}, Upper());
    EXPECT_EQ(m_edit->text(), "11");
    QTimer* timer = m_spin->RepeatTimer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    // The first repeat also shortens the interval from 500 to 100.
    m_spin->OnTimer();  // as the timer fires
    EXPECT_EQ(m_edit->text(), "12");
    EXPECT_EQ(timer->interval(), 100);
    m_spin->OnTimer();
    EXPECT_EQ(m_edit->text(), "13");
    QTest::mouseRelease(m_spin, Qt::LeftButton, {}, Upper());
    EXPECT_FALSE(timer->isActive());

    m_edit->setText("10");
    // A double click as the system delivers it: press, release, double
    // click (in place of the second press), release.
    QTest::mouseClick(m_spin, Qt::LeftButton, {}, Lower());
    // Must count as a press of its own: the click took 10 to 9, this event takes 9 to 8.
    QMouseEvent twice(QEvent::MouseButtonDblClick, Lower(), m_spin->mapToGlobal(Lower()), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(m_spin, &twice);
    QTest::mouseRelease(m_spin, Qt::LeftButton, {}, Lower());
    EXPECT_EQ(m_edit->text(), "8");
}

}  // namespace

namespace {

TEST(InfoBubbleTest, ShowsItsLinesBelowTheTargetAndAboveNearTheBottom)
{
    CInfoBubble bubble;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The target spans y 100 to 120, so the bubble's top edge touches its lower edge at 120. The
    // text is in a one-byte encoding, where \xE9 is é.
    bubble.Show(QRect(100, 100, 40, 20), "Salaire mensuel\r\nHeures suppl\xE9mentaires");
    EXPECT_TRUE(bubble.isVisible());
    EXPECT_FALSE(bubble.Place().pointsDown);
    EXPECT_EQ(bubble.geometry().top(), 120);
    Shot(bubble, "bubble");
    bubble.Show(QRect(screen.right() - 30, screen.bottom() - 20, 20, 10), "Fin");
    EXPECT_TRUE(bubble.Place().pointsDown);
    EXPECT_LE(bubble.geometry().right(), screen.right());
    // The target starts at right - 30 and is 20 wide, so its middle is right - 20. The pointer's
    // tip lies 5 pixels past its offset and must meet that middle although the bubble is kept
    // within the screen.
    EXPECT_EQ(bubble.geometry().left() + bubble.Place().pointerOffset + 5, screen.right() - 20);
    bubble.Hide();
    EXPECT_FALSE(bubble.isVisible());
}

}  // namespace
