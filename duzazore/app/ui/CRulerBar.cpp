#include "duzazore/app/ui/CRulerBar.h"

#include <QPainter>

#include "duzazore/app/PresWindowRules.h"

namespace {

constexpr int kNumberWidth = 20;

}  // namespace

CRulerBar::CRulerBar(bool horizontal, QWidget* parent)
    : QWidget(parent)
    , m_horizontal(horizontal)
{
    setObjectName(horizontal ? "131" : "110");
    if (horizontal)
        setFixedHeight(kDepth);
    else
        setFixedWidth(kDepth);
    QFont font("Arial");
    font.setPixelSize(12);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    setAutoFillBackground(true);
}

void CRulerBar::SetOrigin(int origin)
{
    m_origin = origin;
    update();
}

void CRulerBar::SetLength(int length)
{
    m_length = length;
    update();
}

void CRulerBar::SetFirstUnit(int unit)
{
    if (unit == m_firstUnit)
        return;
    m_firstUnit = unit;
    update();
}

void CRulerBar::SetMarker(int x, int y)
{
    const int position = m_horizontal ? x : y;
    if (position == m_marker)
        return;
    // The marker is an overlay: painting again erases the old one.
    m_marker = position;
    update();
}

void CRulerBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    const int depth = kDepth;
    if (m_horizontal)
        painter.drawLine(m_origin, depth - 1, width() - m_origin + 100, depth - 1);
    auto tick = [&](int p, int length) {
        if (m_horizontal)
            painter.drawLine(m_origin + p, depth - length, m_origin + p, depth);
        else
            painter.drawLine(depth - length, m_origin + p, depth, m_origin + p);
    };
    for (const preswindow::RulerTick& t : preswindow::RulerTicks(depth, m_length, m_firstUnit)) {
        tick(t.position, t.length);
        if (t.number < 0)
            continue;
        const QString number = QString::number(t.number);
        if (m_horizontal)
            painter.drawText(QRect(m_origin + t.position + 2, 0, kNumberWidth, depth - 2),
                             Qt::AlignLeft | Qt::AlignVCenter, number);
        else
            painter.drawText(QRect(0, m_origin + t.position, depth - depth / 4 - 1, kNumberWidth),
                             Qt::AlignRight | Qt::AlignTop, number);
    }
    if (m_marker >= 0) {
        painter.setPen(Qt::red);
        tick(m_marker, depth);
    }
}
