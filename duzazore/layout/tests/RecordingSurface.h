#pragma once
// A drawing surface for tests: every character 10 units wide (a blank 5),
// the font height its LOGFONT height (20 without a font), and every drawing
// call recorded as one line of text.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "duzazore/layout/CBmpImage.h"
#include "duzazore/layout/CDrawSurface.h"

namespace layouttest {

class RecordingSurface : public CDrawSurface {
public:
    void SetOffset(int32_t dx, int32_t dy) override { Record() << "offset " << dx << ',' << dy; }
    void SelectFont(const LogFont* font) override { m_font = font; }
    const LogFont* GetSelectedFont() const override { return m_font; }
    int32_t GetCharWidth(uint8_t ch) override { return ch == ' ' ? 5 : 10; }
    int32_t GetFontHeight() override { return m_font ? std::abs(m_font->height) : 20; }
    void DrawText(int32_t x, int32_t y, TextAlign align, const std::string& text, uint32_t color) override
    {
        Record() << "text " << x << ',' << y << " a" << int(align) << " c" << color << " '" << text << "'";
    }
    void FillRect(const LayoutRect& r, uint32_t color) override
    {
        Record() << "fill " << Rect(r) << " c" << color;
    }
    void FillHatch(const LayoutRect& r, uint32_t color) override
    {
        Record() << "hatch " << Rect(r) << " c" << color;
    }
    void DrawLine(LayoutPoint from, LayoutPoint to, int32_t width, uint32_t color) override
    {
        Record() << "line " << from.x << ',' << from.y << '-' << to.x << ',' << to.y << " w" << width << " c"
                 << color;
    }
    void DrawDottedLine(LayoutPoint from, LayoutPoint to, uint32_t color) override
    {
        Record() << "dotted " << from.x << ',' << from.y << '-' << to.x << ',' << to.y << " c" << color;
    }
    void FillPolygon(const std::vector<LayoutPoint>& points, uint32_t color) override
    {
        Line line = Record();
        line << "polygon";
        for (const LayoutPoint& p : points)
            line << ' ' << p.x << ',' << p.y;
        line << " c" << color;
    }
    void DrawRoundRect(const LayoutRect& r, int32_t radius, const uint32_t* fill, int32_t penWidth,
                       uint32_t penColor) override
    {
        Record() << "round " << Rect(r) << " r" << radius << (fill ? " filled" : " hollow") << " w"
                 << penWidth << " c" << penColor;
    }
    void DrawImage(const CBmpImage& image, const LayoutRect& r) override
    {
        Record() << "image " << image.GetWidth() << 'x' << image.GetHeight() << ' ' << Rect(r);
    }

    std::vector<std::string> calls;

private:
    static std::string Rect(const LayoutRect& r)
    {
        return std::to_string(r.left) + ',' + std::to_string(r.top) + '-' + std::to_string(r.right) + ',' +
               std::to_string(r.bottom);
    }
    // A stream whose text becomes the next recorded call.
    struct Line {
        std::vector<std::string>& to;
        std::ostringstream out;
        ~Line() { to.push_back(out.str()); }
        template <typename T> Line& operator<<(const T& v)
        {
            out << v;
            return *this;
        }
    };
    Line Record() { return Line{calls, {}}; }

    const LogFont* m_font = nullptr;
};

}  // namespace layouttest
