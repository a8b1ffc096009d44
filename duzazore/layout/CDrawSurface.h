#pragma once
// What presentations draw on: a screen, a printer page, a PDF or, in tests,
// a recorder. Coordinates are layout units (0.25 mm) from the paper's
// top-left corner; the surface maps them to its device once per page.
// Colours are 0x00BBGGRR. A surface that only measures (line building and
// pagination) answers the metrics and ignores the drawing calls.
#include <cstdint>
#include <string>
#include <vector>

#include "duzazore/core/LogFont.h"
#include "duzazore/layout/LayoutRect.h"

class CBmpImage;

class CDrawSurface {
public:
    // Text alignment of DrawText: x is the left end, the centre or the right
    // end of the text.
    enum TextAlign : int32_t { kTextLeft = 0, kTextCenter = 1, kTextRight = 2 };
    // Outline width of DrawRoundRect that draws no outline.
    static constexpr int32_t kNoPen = -1;

    virtual ~CDrawSurface() = default;

    // Moves the layout origin to (dx, dy) of the page, in layout units.
    virtual void SetOffset(int32_t dx, int32_t dy) = 0;
    // Selects a font (heights in layout units); null the surface's own.
    virtual void SelectFont(const LogFont* font) = 0;
    virtual const LogFont* GetSelectedFont() const = 0;
    // Advance of a character of the selected font, unhinted, so that every
    // surface wraps a text alike.
    virtual int32_t GetCharWidth(uint8_t ch) = 0;
    // Character height (ascent + descent) of the selected font.
    virtual int32_t GetFontHeight() = 0;
    // One line of Windows-1252 text, its top at y, transparent background.
    virtual void DrawText(int32_t x, int32_t y, TextAlign align, const std::string& text, uint32_t color) = 0;
    // Fills left <= x < right, top <= y < bottom.
    virtual void FillRect(const LayoutRect& r, uint32_t color) = 0;
    // A backward-diagonal hatch over the rectangle.
    virtual void FillHatch(const LayoutRect& r, uint32_t color) = 0;
    // A solid line; width 0 is one device pixel.
    virtual void DrawLine(LayoutPoint from, LayoutPoint to, int32_t width, uint32_t color) = 0;
    // A dotted line one device pixel wide.
    virtual void DrawDottedLine(LayoutPoint from, LayoutPoint to, uint32_t color) = 0;
    // The polygon of the points filled, without outline.
    virtual void FillPolygon(const std::vector<LayoutPoint>& points, uint32_t color) = 0;
    // A rectangle with rounded corners of that radius: filled when fill is
    // given, outlined unless penWidth is kNoPen.
    virtual void DrawRoundRect(const LayoutRect& r, int32_t radius, const uint32_t* fill, int32_t penWidth,
                               uint32_t penColor) = 0;
    // The whole image stretched onto the rectangle.
    virtual void DrawImage(const CBmpImage& image, const LayoutRect& r) = 0;
};
