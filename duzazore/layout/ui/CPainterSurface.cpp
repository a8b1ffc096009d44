// Presentations drawn with QPainter.
#include "duzazore/layout/ui/CPainterSurface.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "duzazore/layout/CBmpImage.h"
#include "platformui/QtText.h"

namespace {

// The scale set by the constructor puts 101.6 units in an inch, so 14 units are 14 / 101.6 * 72,
// or 9.9 points.
constexpr int32_t kDefaultHeight = 14;  // about 10 points: the surface's own font

// Red is in the lowest byte, the reverse of Qt's packed order: 0x0000FF gives pure red. The top
// byte is ignored.
QColor ToColor(uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QRectF ToRect(const LayoutRect& r)
{
    return QRectF(r.left, r.top, r.Width(), r.Height());
}

QFont DefaultFont()
{
    LogFont font;
    font.height = -kDefaultHeight;
    return CPainterSurface::ToQFont(font);
}

}  // namespace

// Layout units are mapped to device pixels by the world transform, so the drawing methods pass
// layout coordinates unchanged. The factor is dpi / 101.6: at 254 dpi one unit covers 2.5 pixels.
// The painter is only borrowed and must outlive the surface, whose destructor gives it back its
// former transform.
CPainterSurface::CPainterSurface(QPainter& painter, double dpi)
    : m_painter(painter)
    , m_saved(painter.worldTransform())
    , m_scale(10.0 * dpi / 1016.0)
    , m_font(DefaultFont())
{
    // Creates the first entry of the width table and selects it, so GetCharWidth() has a valid
    // entry even before a caller chooses a font.
    SelectFont(nullptr);
    m_painter.setWorldTransform(QTransform::fromScale(m_scale, m_scale));
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

CPainterSurface::~CPainterSurface()
{
    m_painter.setWorldTransform(m_saved);
}

void CPainterSurface::SetOffset(int32_t dx, int32_t dy)
{
    // The transform is built afresh, so offsets replace each other and do not add up. The
    // translation comes before the scaling, so dx and dy are layout units: at scale 2.5, an offset
    // of 100 moves the drawing by 250 pixels.
    m_painter.setWorldTransform(QTransform::fromScale(m_scale, m_scale).translate(dx, dy));
}

QFont CPainterSurface::ToQFont(const LogFont& font)
{
    QFont q(font.faceName[0] ? platformui::ToQt(font.faceName) : QStringLiteral("Arial"));
    // The size is in layout units, which the world transform then scales. The sign of the height
    // is dropped, and 0 becomes 1 because Qt refuses a pixel size of zero.
    q.setPixelSize(std::max(1, std::abs(font.height)));
    // A weight of 0 means no preference and leaves Qt's default.
    if (font.weight > 0)
        q.setWeight(QFont::Weight(std::clamp(int(font.weight), 1, 1000)));
    q.setItalic(font.italic != 0);
    q.setUnderline(font.underline != 0);
    q.setStrikeOut(font.strikeOut != 0);
    // Unhinted outlines keep glyph widths close to proportional at different scales, so measured
    // widths fit the drawn text.
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStyleStrategy(QFont::ForceOutline);
    return q;
}

// Selects a font and finds or adds its table of character widths, so returning to an earlier font
// reuses what was measured. Null means the default font, recognised by a flag rather than by
// comparing fonts. The table keeps its own copy of the font as key.
void CPainterSurface::SelectFont(const LogFont* font)
{
    m_logFont = font;
    m_font = font ? ToQFont(*font) : DefaultFont();
    const auto same = [font](const FontWidths& w) {
        return font ? !w.isDefault && w.font == *font : w.isDefault;
    };
    auto at = std::find_if(m_widths.begin(), m_widths.end(), same);
    if (at == m_widths.end()) {
        FontWidths w;
        w.isDefault = font == nullptr;
        if (font)
            w.font = *font;
        // -1 marks a character not measured yet, since 0 can be a real width.
        w.widths.fill(-1);
        m_widths.push_back(w);
        at = m_widths.end() - 1;
    }
    // An index is kept because adding another font may move the entries.
    m_selectedWidths = size_t(at - m_widths.begin());
}

int32_t CPainterSurface::GetCharWidth(uint8_t ch)
{
    if (ch == 0)
        return 0;
    int32_t& width = m_widths[m_selectedWidths].widths[ch];
    // Measured on first use only, then rounded to whole layout units and kept with the font.
    if (width < 0) {
        const QString text = platformui::ToQt(std::string(1, char(ch)));
        width = int32_t(std::lround(QFontMetricsF(m_font).horizontalAdvance(text)));
        ++m_measured;
    }
    return width;
}

int32_t CPainterSurface::GetFontHeight()
{
    return int32_t(std::lround(QFontMetricsF(m_font).height()));
}

void CPainterSurface::DrawText(int32_t x, int32_t y, TextAlign align, const std::string& text, uint32_t color)
{
    const QString q = platformui::ToQt(text);
    const QFontMetricsF metrics(m_font);
    // x is the left edge, centre or right edge of the text according to align. For a text 40 wide
    // at x = 100, drawing starts at 100, 80 or 60.
    double left = x;
    if (align == kTextCenter)
        left -= metrics.horizontalAdvance(q) / 2;
    else if (align == kTextRight)
        left -= metrics.horizontalAdvance(q);
    m_painter.setFont(m_font);
    m_painter.setPen(ToColor(color));
    // y is the top of the line, while Qt places text by its baseline, hence the ascent.
    m_painter.drawText(QPointF(left, y + metrics.ascent()), q);
}

void CPainterSurface::FillRect(const LayoutRect& r, uint32_t color)
{
    m_painter.fillRect(ToRect(r), ToColor(color));
}

void CPainterSurface::FillHatch(const LayoutRect& r, uint32_t color)
{
    m_painter.fillRect(ToRect(r), QBrush(ToColor(color), Qt::BDiagPattern));
}

void CPainterSurface::DrawLine(LayoutPoint from, LayoutPoint to, int32_t width, uint32_t color)
{
    QPen pen(ToColor(color));
    pen.setWidthF(width);  // 0: one device pixel
    // Flat caps end the line exactly at its two points; Qt's default square cap would lengthen it
    // by half the width at each end.
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void CPainterSurface::DrawDottedLine(LayoutPoint from, LayoutPoint to, uint32_t color)
{
    QPen pen(ToColor(color));
    pen.setWidthF(0);
    pen.setStyle(Qt::DotLine);
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void CPainterSurface::FillPolygon(const std::vector<LayoutPoint>& points, uint32_t color)
{
    QPolygonF polygon;
    for (const LayoutPoint& p : points)
        polygon << QPointF(p.x, p.y);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(ToColor(color));
    m_painter.drawPolygon(polygon);
    // The brush stays set on the painter, so it is cleared to keep later shapes from being filled
    // by accident.
    m_painter.setBrush(Qt::NoBrush);
}

void CPainterSurface::DrawRoundRect(const LayoutRect& r, int32_t radius, const uint32_t* fill,
                                    int32_t penWidth, uint32_t penColor)
{
    // kNoPen leaves out the outline altogether, unlike width 0, which Qt draws one pixel wide. A
    // null fill draws the outline alone.
    if (penWidth == kNoPen) {
        m_painter.setPen(Qt::NoPen);
    } else {
        QPen pen(ToColor(penColor));
        pen.setWidthF(penWidth);
        m_painter.setPen(pen);
    }
    m_painter.setBrush(fill ? QBrush(ToColor(*fill)) : QBrush(Qt::NoBrush));
    // The corner ellipse is radius wide and high.
    m_painter.drawRoundedRect(ToRect(r), radius / 2.0, radius / 2.0);
    m_painter.setBrush(Qt::NoBrush);
}

void CPainterSurface::DrawImage(const CBmpImage& image, const LayoutRect& r)
{
    if (image.IsEmpty())
        return;
    QImage q(image.GetWidth(), image.GetHeight(), QImage::Format_RGB32);
    // Pixels are copied one by one with the alpha byte set to opaque. drawImage() then stretches
    // the result to the target rectangle, whatever the image's own proportions.
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x)
            q.setPixel(x, y, 0xFF000000u | image.GetPixel(x, y));
    m_painter.drawImage(ToRect(r), q);
}
