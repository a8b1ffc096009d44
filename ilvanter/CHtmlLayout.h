#pragma once
// The formatted-text control's rules: its text is a small subset of HTML,
// parsed and laid out again at every paint over a measuring interface, with
// its own word wrap and no scrolling. A paint gives what to draw and the
// rectangles of the links drawn. The style counters, pending rules, rule
// thickness and open link last from one paint to the next; only SetText
// resets them.
#include <cstdint>
#include <string>
#include <vector>

#include "ilvanter/CHtmlColor.h"
#include "ilvanter/HtmlText.h"

namespace ilvanter {

struct HtmlFont {
    std::string face;         // empty: the base font's family
    bool fixedPitch = false;  // the system's fixed font (CODE)
    int height = 0;  // as a font height is given: below 0 the character height in pixels, 0 the default
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

struct HtmlMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
};

class HtmlMeasure {
public:
    virtual ~HtmlMeasure() = default;
    virtual HtmlMetrics Metrics(const HtmlFont& font) = 0;
    virtual int TextWidth(const HtmlFont& font, const std::string& cp1252) = 0;
    // Logical pixels per inch, vertically.
    virtual int DpiY() = 0;
};

struct HtmlRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool Empty() const { return right <= left || bottom <= top; }
};

struct HtmlTextPiece {
    int x = 0;
    int y = 0;         // top of the line
    std::string text;  // Windows-1252
    HtmlFont font;
    HtmlRgb color = 0;
    HtmlRgb background = 0;
    int height = 0;
};

struct HtmlRulePiece {
    int left = 0;
    int right = 0;
    int top = 0;
    int thickness = 0;
    HtmlRgb color = 0;
};

struct HtmlLink {
    HtmlRect rect;
    std::string target;
};

struct HtmlPicture {
    HtmlRgb background = 0xFFFFFF;
    std::vector<HtmlTextPiece> texts;
    std::vector<HtmlRulePiece> rules;
};

class CHtmlLayout {
public:
    void SetText(const std::string& cp1252);
    const std::string& Text() const { return m_text; }

    // Each returns the previous default.
    HtmlRgb SetBackgroundColor(HtmlRgb color);
    HtmlRgb SetBackgroundColor(const std::string& text) { return SetBackgroundColor(CHtmlColor(text)); }
    HtmlRgb SetForegroundColor(HtmlRgb color);
    HtmlRgb SetForegroundColor(const std::string& text) { return SetForegroundColor(CHtmlColor(text)); }

    // Lays the text out in the client rectangle with the base font.
    HtmlPicture Paint(HtmlMeasure& measure, const HtmlRect& client, const HtmlFont& base,
                      bool visible = true);

    const std::vector<HtmlLink>& Links() const { return m_links; }
    // The link drawn at the point; nullptr when none.
    const HtmlLink* LinkAt(int x, int y) const;

    // Opens a clicked link's target: only http, https and mailto, through the
    // desktop's opener. "APP:" names an application command, and this
    // program has none. True when it was handed over.
    static bool OpenLink(const std::string& target);

    // The style counters, for what a paint leaves behind.
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int centre = 0;
    int strikeOut = 0;
    int subscript = 0;
    int superscript = 0;
    int pendingRules = 0;
    int ruleThickness = 2;
    bool linkOpen = false;

private:
    friend class HtmlPainter;

    std::string m_text;
    HtmlRgb m_background = 0xFFFFFF;
    HtmlRgb m_foreground = 0x000000;
    std::vector<HtmlLink> m_links;
};

}  // namespace ilvanter
