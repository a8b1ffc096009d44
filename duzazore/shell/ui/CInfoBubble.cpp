#include "duzazore/shell/ui/CInfoBubble.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>

#include "platformui/QtText.h"

namespace {

BubbleRect ToBubble(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

CInfoBubble::CInfoBubble(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFont(QFont("Arial", 10));
}

void CInfoBubble::Show(const QRect& target, const std::string& text, bool forced, bool down)
{
    Hide();
    m_lines = platformui::ToQt(text).split(QRegularExpression("\r\n|\r|\n"));
    const QFontMetrics metrics(font());
    int width = 0;
    for (const QString& line : m_lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    m_lineHeight = metrics.height();
    QScreen* screen = QGuiApplication::screenAt(target.center());
    const QRect desktop = (screen ? screen : QGuiApplication::primaryScreen())->geometry();
    m_place = PlaceBubble(ToBubble(target), width, int(m_lines.size()), m_lineHeight, ToBubble(desktop),
                          forced, down);
    const BubbleRect& w = m_place.window;
    setGeometry(w.left, w.top, w.right - w.left, w.bottom - w.top);
    show();
    raise();
}

void CInfoBubble::Hide()
{
    if (isVisible())
        hide();
}

void CInfoBubble::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const int a = m_place.pointerOffset;
    QPolygon outline;
    if (m_place.pointsDown)
        outline << QPoint(a + 5, h - 1) << QPoint(a, h - 17) << QPoint(0, h - 17) << QPoint(0, 0)
                << QPoint(w - 1, 0) << QPoint(w - 1, h - 17) << QPoint(a + 10, h - 17);
    else
        outline << QPoint(a + 5, 0) << QPoint(a, 16) << QPoint(0, 16) << QPoint(0, h - 1)
                << QPoint(w - 1, h - 1) << QPoint(w - 1, 16) << QPoint(a + 10, 16);
    painter.setBrush(palette().toolTipBase());
    painter.setPen(palette().toolTipText().color());
    painter.drawPolygon(outline);
    int y = m_place.pointsDown ? 1 : 17;
    for (const QString& line : m_lines) {
        painter.drawText(QRect(5, y, w - 5, m_lineHeight), Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += m_lineHeight;
    }
}
