/*
 * Steps the number or date in a line edit from mouse presses. A press takes its direction from the
 * half it hits, steps once and starts a timer whose ticks step again; the release stops the timer
 * and hands the focus to the edit. All of them step through Step(), which reads the direction from
 * m_up and m_down, so these must be set before it runs. m_presses tells the release of a plain
 * press from that of a double click.
 */
#include "dalvo32ui/CMySpinCtrl.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "dalvo32/SpinStep.h"
#include "platformui/QtText.h"

namespace dalvo {

// The edit needs its parent and object name before this runs, since both are taken from it. A size
// hint 20 pixels high gives a button 15 wide and 22 high.
CMySpinCtrl::CMySpinCtrl(QLineEdit* buddy)
    : QWidget(buddy->parentWidget())
    , m_buddy(buddy)
{
    setObjectName(buddy->objectName() + "-spin");
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &CMySpinCtrl::Tick);
    const int height = buddy->sizeHint().height();
    setFixedSize((height + 2) / 2 + 4, height + 2);
}

void CMySpinCtrl::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void CMySpinCtrl::Step()
{
    const int change = m_up ? 1 : (m_down ? -1 : 0);
    const std::optional<std::string> text =
        SpinStep(platformui::FromQt(m_buddy->text()), change, m_mode, m_minimum, m_maximum);
    // Without a new text the edit stays as it is and nobody is notified.
    if (!text)
        return;
    m_buddy->setText(platformui::ToQt(*text));
    // QLineEdit::setText() does not emit editingFinished, so a dialog that relies on that signal
    // hears of the step only here.
    if (m_notify)
        m_notify();
}

void CMySpinCtrl::Tick()
{
    Step();
    if (m_firstRepeat) {
        m_firstRepeat = false;
        // Restarting with 100 replaces the 500 ms of the first wait; the flag keeps later ticks
        // from restarting the timer.
        m_timer.start(100);
    }
}

void CMySpinCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_buddy->isEnabled())
        return;
    grabMouse();
    m_up = event->position().y() <= height() / 2;
    m_down = !m_up;
    // Drawn at once, so that the half looks pressed before the step and its notification run.
    repaint();
    Step();
    m_timer.start(500);
    m_firstRepeat = true;
    ++m_presses;
}

void CMySpinCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is not counted: its release steps.
    if (event->button() == Qt::LeftButton && m_buddy->isEnabled())
        grabMouse();
}

void CMySpinCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_buddy->isEnabled())
        return;
    m_timer.stop();
    // Qt sends press, release, double click, release. The first press makes m_presses 1 and its
    // release takes it back to 0; the second release finds 0, restores the direction saved below
    // and makes the second step.
    if (m_presses > 0) {
        --m_presses;
    } else {
        m_up = m_previousUp;
        m_down = m_previousDown;
        Step();
    }
    m_previousUp = m_up;
    m_previousDown = m_down;
    m_up = m_down = false;
    repaint();
    releaseMouse();
    m_buddy->selectAll();
    m_buddy->setFocus();
}

void CMySpinCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect all = rect();
    p.fillRect(all, palette().button());
    p.setPen(Qt::black);
    p.drawRect(all.adjusted(0, 0, -1, -1));
    const int middle = all.height() / 2;
    const auto half = [&](QRect r, bool pressed, bool upArrow) {
        const QColor light = Qt::white;
        const QColor dark = Qt::gray;
        p.setPen(pressed ? dark : light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(pressed ? light : dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        const int shift = pressed ? 1 : 0;
        // For a button of 15 by 22 the upper half is 13 by 10 from (1, 1): unpressed, the arrow
        // runs from x 4 to 9 and y 4 to 6 with its tip at x 6. Pressed, it moves one pixel right
        // and down.
        const int left = r.left() + 3 + shift;
        const int right = r.right() - 4 + shift;
        const int apexX = (left + right) / 2;
        const int top = r.top() + 3 + shift;
        const int bottom = r.bottom() - 4 + shift;
        QPolygon arrow;
        if (upArrow)
            arrow << QPoint(apexX, top) << QPoint(left, bottom) << QPoint(right, bottom);
        else
            arrow << QPoint(left, top) << QPoint(right, top) << QPoint(apexX, bottom);
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        p.drawPolygon(arrow);
        p.setBrush(Qt::NoBrush);
    };
    half(QRect(1, 1, all.width() - 2, middle - 1), m_up, true);
    half(QRect(1, middle, all.width() - 2, all.height() - middle - 1), m_down, false);
}

}  // namespace dalvo
