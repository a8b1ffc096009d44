#include "duzazore/shell/ui/CMySpinCtrl.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

#include "duzazore/shell/SpinStep.h"
#include "kestromui/WindowHelpers.h"
#include "platformui/QtText.h"

CMySpinCtrl::CMySpinCtrl(QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
}

bool CMySpinCtrl::CreateForEdit(QWidget* parent, int editId, int notifyParam)
{
    auto* edit = qobject_cast<QLineEdit*>(FindControl(parent, editId));
    if (!edit)
        return false;
    setParent(parent);
    CreateBeside(edit, notifyParam);
    return true;
}

void CMySpinCtrl::CreateBeside(QLineEdit* edit, int notifyParam)
{
    m_buddy = edit;
    m_notifyParam = notifyParam;
    const QRect field = edit->geometry();
    m_created =
        QRect(field.right() + 1 + 2, field.top() - 1, (field.height() + 2) / 2 + 4, field.height() + 2);
    setGeometry(m_created);
    show();
}

void CMySpinCtrl::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void CMySpinCtrl::MoveBy(int dx, int dy)
{
    if (m_buddy)
        move(m_created.topLeft() + QPoint(dx, dy));
}

void CMySpinCtrl::Step()
{
    const auto next =
        SpinStep(platformui::FromQt(m_buddy->text()), m_upper, m_step, m_minimum, m_maximum, m_dateFormat);
    if (!next)
        return;
    m_buddy->setText(platformui::ToQt(*next));
    if (m_notify)
        m_notify(m_notifyParam);
}

void CMySpinCtrl::OnTimer()
{
    Step();
    if (m_firstRepeat) {
        m_firstRepeat = false;
        m_timer->start(kRepeatMs);
    }
}

void CMySpinCtrl::mousePressEvent(QMouseEvent* event)
{
    if (!m_buddy || !m_buddy->isEnabled() || event->button() != Qt::LeftButton)
        return;
    m_upper = event->position().y() <= height() / 2;
    m_lower = !m_upper;
    repaint();
    Step();
    m_firstRepeat = true;
    m_timer->start(kFirstRepeatMs);
    ++m_presses;
}

// The second press of a double click counts no press: its release steps.
void CMySpinCtrl::mouseDoubleClickEvent(QMouseEvent*)
{
}

void CMySpinCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_buddy || !m_buddy->isEnabled() || event->button() != Qt::LeftButton)
        return;
    m_timer->stop();
    if (m_presses > 0)
        --m_presses;
    if (m_presses == 0 && !m_upper && !m_lower) {
        m_upper = m_lastUpper;
        m_lower = m_lastLower;
        Step();
    }
    m_lastUpper = m_upper;
    m_lastLower = m_lower;
    m_upper = m_lower = false;
    repaint();
    m_buddy->selectAll();
    m_buddy->setFocus();
}

void CMySpinCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const int middle = height() / 2;
    const QRect halves[2] = {QRect(1, 1, width() - 2, middle - 1),
                             QRect(1, middle, width() - 2, height() - middle - 1)};
    for (int half = 0; half < 2; ++half) {
        const bool sunken = half == 0 ? m_upper : m_lower;
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = halves[half];
        option.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
        const QRect r = halves[half].translated(sunken ? 1 : 0, sunken ? 1 : 0);
        const int mid = r.left() + r.width() / 2;
        QPolygon arrow;
        if (half == 0)
            arrow << QPoint(mid, r.top() + 3) << QPoint(r.left() + 3, r.bottom() - 1)
                  << QPoint(r.right() - 3, r.bottom() - 1);
        else
            arrow << QPoint(mid, r.bottom() - 3) << QPoint(r.left() + 3, r.top() + 1)
                  << QPoint(r.right() - 3, r.top() + 1);
        painter.setBrush(Qt::black);
        painter.drawPolygon(arrow);
    }
}
