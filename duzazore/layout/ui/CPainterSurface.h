#pragma once
// The drawing surface of presentations on a QPainter (a window, a printer
// page, a PDF, an image): layout units become device units by one transform,
// 10 x dpi / 1016 device pixels per unit, set when the surface is made.
// Fonts are used unhinted, so that a text wraps alike on every device.
// Character widths are measured once per font and surface: a repaint wraps
// every text with the same few fonts.
#include <QFont>
#include <QTransform>

#include <array>
#include <vector>

#include "duzazore/layout/CDrawSurface.h"

class QPainter;

class CPainterSurface : public CDrawSurface {
public:
    // The painter keeps the transform for the surface's life; dpi is the
    // device's resolution.
    CPainterSurface(QPainter& painter, double dpi);
    ~CPainterSurface() override;

    void SetOffset(int32_t dx, int32_t dy) override;
    void SelectFont(const LogFont* font) override;
    const LogFont* GetSelectedFont() const override { return m_logFont; }
    int32_t GetCharWidth(uint8_t ch) override;
    int32_t GetFontHeight() override;
    void DrawText(int32_t x, int32_t y, TextAlign align, const std::string& text, uint32_t color) override;
    void FillRect(const LayoutRect& r, uint32_t color) override;
    void FillHatch(const LayoutRect& r, uint32_t color) override;
    void DrawLine(LayoutPoint from, LayoutPoint to, int32_t width, uint32_t color) override;
    void DrawDottedLine(LayoutPoint from, LayoutPoint to, uint32_t color) override;
    void FillPolygon(const std::vector<LayoutPoint>& points, uint32_t color) override;
    void DrawRoundRect(const LayoutRect& r, int32_t radius, const uint32_t* fill, int32_t penWidth,
                       uint32_t penColor) override;
    void DrawImage(const CBmpImage& image, const LayoutRect& r) override;

    // The Qt font of a LOGFONT with heights in layout units.
    static QFont ToQFont(const LogFont& font);

    // How many character widths were measured with Qt so far.
    int GetMeasuredWidthCount() const { return m_measured; }

private:
    // The widths of one font, -1 until measured.
    struct FontWidths {
        bool isDefault = true;
        LogFont font;
        std::array<int32_t, 256> widths;
    };
    QPainter& m_painter;
    QTransform m_saved;
    double m_scale;
    const LogFont* m_logFont = nullptr;
    QFont m_font;
    std::vector<FontWidths> m_widths;
    size_t m_selectedWidths = 0;
    int m_measured = 0;
};
