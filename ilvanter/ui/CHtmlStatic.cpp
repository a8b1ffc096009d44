#include "ilvanter/ui/CHtmlStatic.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "platformui/QtText.h"

namespace ilvanter {

namespace {

    QColor ToColor(HtmlRgb rgb)
    {
        return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }

    // The Qt font of a layout font: the family as named (CODE: the system's
    // fixed font), the pixel height from the font height.
    QFont ToFont(const HtmlFont& font, const QFont& base)
    {
        QFont qfont = font.fixedPitch ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : base;
        if (!font.face.empty())
            qfont.setFamily(platformui::ToQt(font.face));
        if (font.height != 0)
            qfont.setPixelSize(std::max(1, std::min(std::abs(font.height), 400)));
        qfont.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
        qfont.setItalic(font.italic);
        qfont.setUnderline(font.underline);
        qfont.setStrikeOut(font.strikeOut);
        return qfont;
    }

    class QtMeasure : public HtmlMeasure {
    public:
        QtMeasure(const QFont& base, int dpiY)
            : m_base(base)
            , m_dpiY(dpiY)
        {
        }
        HtmlMetrics Metrics(const HtmlFont& font) override
        {
            const QFontMetrics metrics(ToFont(font, m_base));
            return {metrics.height(), metrics.ascent(), metrics.descent()};
        }
        int TextWidth(const HtmlFont& font, const std::string& cp1252) override
        {
            return QFontMetrics(ToFont(font, m_base)).horizontalAdvance(platformui::ToQt(cp1252));
        }
        int DpiY() override { return m_dpiY; }

    private:
        QFont m_base;
        int m_dpiY;
    };

}  // namespace

CHtmlStatic::CHtmlStatic(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("1006");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CHtmlStatic::SetText(const std::string& cp1252)
{
    m_layout.SetText(cp1252);
    m_overLink = false;
    unsetCursor();
    repaint();
}

HtmlFont CHtmlStatic::BaseFont() const
{
    HtmlFont base;
    const double points = font().pointSizeF() > 0 ? font().pointSizeF() : 9.0;
    base.height = -static_cast<int>(std::lround(points * logicalDpiY() / 72.0));
    return base;
}

void CHtmlStatic::paintEvent(QPaintEvent*)
{
    QtMeasure measure(font(), logicalDpiY());
    const HtmlPicture picture = m_layout.Paint(measure, {0, 0, width(), height()}, BaseFont(), isVisible());
    QPainter painter(this);
    painter.fillRect(rect(), ToColor(picture.background));
    for (const HtmlTextPiece& piece : picture.texts) {
        const QFont qfont = ToFont(piece.font, font());
        const QString text = platformui::ToQt(piece.text);
        const QFontMetrics metrics(qfont);
        painter.fillRect(QRect(piece.x, piece.y, metrics.horizontalAdvance(text), piece.height),
                         ToColor(piece.background));
        painter.setFont(qfont);
        painter.setPen(ToColor(piece.color));
        painter.drawText(piece.x, piece.y + metrics.ascent(), text);
    }
    for (const HtmlRulePiece& rule : picture.rules)
        painter.fillRect(QRect(rule.left, rule.top, rule.right - rule.left, rule.thickness),
                         ToColor(rule.color));
}

void CHtmlStatic::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const bool over = m_layout.LinkAt(at.x(), at.y()) != nullptr;
    if (over == m_overLink)
        return;
    m_overLink = over;
    if (over) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
        repaint();
    }
}

void CHtmlStatic::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton)
        return;
    if (const HtmlLink* link = m_layout.LinkAt(at.x(), at.y())) {
        const std::string target = link->target;
        CHtmlLayout::OpenLink(target);
    }
}

}  // namespace ilvanter
