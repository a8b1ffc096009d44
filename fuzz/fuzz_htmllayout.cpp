// Lays out arbitrary bytes as the formatted text of the assistance program in
// a control of a size taken from the input, with fonts measured from the
// input too: the layout ends, no rule is thicker than the control, and every
// link rectangle stays inside the control. Two paints, as the style counters
// last from one to the next.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ilvanter/CHtmlLayout.h"

namespace {

struct InputMeasure : ilvanter::HtmlMeasure {
    int charWidth = 7;
    int lineHeight = 13;
    ilvanter::HtmlMetrics Metrics(const ilvanter::HtmlFont& font) override
    {
        const int height = lineHeight + (font.height < 0 ? std::min(-font.height, 200) / 4 : 0);
        return {height, height * 3 / 4, height - height * 3 / 4};
    }
    int TextWidth(const ilvanter::HtmlFont& font, const std::string& text) override
    {
        return (charWidth + (font.weight > 400 ? 1 : 0)) * static_cast<int>(text.size());
    }
    int DpiY() override { return 96; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    InputMeasure measure;
    measure.charWidth = data[0] % 16;
    measure.lineHeight = data[1] % 32;
    const ilvanter::HtmlRect client{0, 0, data[2] * 3, data[3] * 2};
    ilvanter::CHtmlLayout layout;
    layout.SetText(std::string(reinterpret_cast<const char*>(data) + 4, size - 4));
    for (int paint = 0; paint < 2; ++paint) {
        const ilvanter::HtmlPicture picture = layout.Paint(measure, client, ilvanter::HtmlFont());
        for (const ilvanter::HtmlLink& link : layout.Links()) {
            if (link.rect.Empty() || link.rect.left < client.left || link.rect.right > client.right ||
                link.rect.top < client.top || link.rect.bottom > client.bottom)
                std::abort();
        }
        for (const ilvanter::HtmlRulePiece& rule : picture.rules)
            if (rule.thickness < 0 || rule.thickness > client.bottom - client.top)
                std::abort();
    }
    return 0;
}
