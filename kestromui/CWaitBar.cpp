#include "kestromui/CWaitBar.h"

#include <QPainter>

#include "kestrom/CWaitState.h"

namespace {

constexpr int kBevel = 3;

// A frame width pixels wide inside the rectangle: grey on the top and left,
// white on the bottom and right (sunken).
void DrawSunkenBevel(QPainter& painter, const QRect& r, int width)
{
    width = std::max(1, std::min({width, r.width() / 2, r.height() / 2}));
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), Qt::gray);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), Qt::gray);
    painter.fillRect(QRect(r.left() + width, r.bottom() - width + 1, r.width() - width, width), Qt::white);
    painter.fillRect(QRect(r.right() - width + 1, r.top() + width, width, r.height() - width), Qt::white);
}

}  // namespace

CWaitBar::CWaitBar(const CWaitState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName("101");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CWaitBar::sizeHint() const
{
    return QSize(300, fontMetrics().height() + 2 * (kBevel + 5));
}

void CWaitBar::paintEvent(QPaintEvent*)
{
    if (!m_state.HasBar())
        return;
    QPainter painter(this);
    const QRect outer = rect();
    DrawSunkenBevel(painter, outer, kBevel);
    const QRect outline = outer.adjusted(4, 4, -4, -4);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outline.adjusted(0, 0, -1, -1));
    const QRect inner = outline.adjusted(1, 1, -1, -1);
    const int done = static_cast<int>(int64_t(inner.width()) * m_state.Position() / m_state.Range());
    painter.fillRect(QRect(inner.left(), inner.top(), done, inner.height()), QColor(0, 255, 255));
    painter.fillRect(QRect(inner.left() + done, inner.top(), inner.width() - done, inner.height()),
                     Qt::white);
    painter.drawText(outer, Qt::AlignCenter | Qt::TextSingleLine, QString::number(m_state.Percent()) + "%");
}
