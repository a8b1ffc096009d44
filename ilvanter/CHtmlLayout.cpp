/*
 * Parses the control's text into tags and runs of characters and lays the runs out line by line
 * from the top of the client rectangle. Paint turns entities into cells, then a single HtmlPainter
 * walks them: a tag changes state, while a run, or a tag that breaks the line, goes through
 * DrawRun, which picks the font, fills lines and lets Flush put the pieces in the picture.
 * Vertical position, pen x and line height carry over from run to run. The style counters live in
 * CHtmlLayout, so they outlast the painter. LinkAt and OpenLink serve clicks on the rectangles the
 * last paint left.
 */
#include "ilvanter/CHtmlLayout.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <utility>

#include "platform/OpenableLink.h"
#include "platform/UiService.h"

namespace ilvanter {

namespace {

    // Points, indexed by the SIZE of a FONT tag, 0 to 7; entry 0 gives height 0, the default.
    constexpr int kPointSizes[] = {0, 8, 10, 12, 14, 18, 24, 36};
    // Low enough that the next step in ReadNumber, at most 100000 * 10 + 9, cannot overflow an
    // int.
    constexpr int kMaxNumber = 100000;

    // False past the end, so callers need no bounds check of their own.
    bool IsChar(const HtmlCells& text, size_t i, char c)
    {
        return i < text.size() && text[i] == static_cast<unsigned char>(c);
    }

    // The tag (ASCII, compared without regard to case) at i, of plain cells only.
    bool TagAt(const HtmlCells& text, size_t i, const char* tag)
    {
        // Only the text is turned to capitals, so the tag must be passed in capitals. A cell
        // marked kLiteral ends the match, so a marked '<' stays text and cannot open a tag.
        for (size_t k = 0; tag[k]; ++k, ++i) {
            if (i >= text.size() || (text[i] & kLiteral))
                return false;
            if (std::toupper(text[i]) != tag[k])
                return false;
        }
        return true;
    }

    // Gives npos when there is none: Run clamps that to the end of the text, and Tag takes it as a
    // tag that is never closed.
    size_t FindPlain(const HtmlCells& text, size_t from, char c)
    {
        for (size_t i = from; i < text.size(); ++i)
            if (text[i] == static_cast<unsigned char>(c))
                return i;
        return std::string::npos;
    }

    // A whole number with an optional sign, held within kMaxNumber.
    int ReadNumber(const std::string& text, size_t& i)
    {
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        // Without digits the result is 0 and i stays at the first character that is not part of a
        // number.
        int value = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            value = std::min(value * 10 + (text[i] - '0'), kMaxNumber);
        return negative ? -value : value;
    }

    // Needs i within the text. The comparison stops at the terminating null, so a word longer than
    // what remains does not match.
    bool WordAt(const std::string& text, size_t i, const char* word)
    {
        return strncasecmp(text.c_str() + i, word, std::strlen(word)) == 0;
    }

    // (a * b + c / 2) / c, rounded as the platform's MulDiv rounds.
    int MulDiv(int a, int b, int c)
    {
        if (c == 0)
            return -1;
        // The product can exceed an int, so it is taken in 64 bits. Half the divisor takes the
        // sign of the product, which rounds to the nearest: 14 * 96 / 72 is 18.67, and (1344 + 36)
        // / 72 gives 19.
        const long long product = static_cast<long long>(a) * b;
        const long long half = (product >= 0) == (c > 0) ? c / 2 : -c / 2;
        return static_cast<int>((product + half) / c);
    }

}  // namespace

// One paint: the parse of the text into runs and the filling of lines.
class HtmlPainter {
public:
    HtmlPainter(CHtmlLayout& layout, HtmlMeasure& measure, const HtmlRect& client, const HtmlFont& base)
        : m_layout(layout)
        , m_measure(measure)
        , m_client(client)
        , m_base(base)
        , m_working(base)
        , m_rect(client)
        , m_y(client.top)
        , m_color(layout.m_foreground)
        , m_background(layout.m_background)
    {
    }

    void Run(const HtmlCells& text, HtmlPicture& picture)
    {
        m_picture = &picture;
        size_t pos = 0;
        while (pos < text.size()) {
            HtmlCells run;
            bool lineBreak = false;
            if (!Tag(text, pos, lineBreak)) {
                // A '<' that starts no known tag becomes a run of its own, and parsing goes on
                // right behind it: "a<b" gives the runs "a", "<" and "b". Each round therefore
                // takes at least one cell, and the loop ends.
                const size_t next = FindPlain(text, pos + 1, '<');
                const size_t end = IsChar(text, pos, '<') ? pos + 1 : std::min(next, text.size());
                run.assign(text.begin() + static_cast<std::ptrdiff_t>(pos),
                           text.begin() + static_cast<std::ptrdiff_t>(end));
                pos = end;
            }
            if (lineBreak || !run.empty())
                DrawRun(run, lineBreak);
        }
    }

private:
    // Reads a tag at pos: false when there is none (the text is a run).
    // Otherwise pos moves past it, and a break tag sets lineBreak.
    bool Tag(const HtmlCells& text, size_t& pos, bool& lineBreak)
    {
        static const struct {
            const char* tag;
            int CHtmlLayout::*counter;
            int step;
        } kCounters[] = {
            {"<B>", &CHtmlLayout::bold, 1},           {"</B>", &CHtmlLayout::bold, -1},
            {"<I>", &CHtmlLayout::italic, 1},         {"</I>", &CHtmlLayout::italic, -1},
            {"<U>", &CHtmlLayout::underline, 1},      {"</U>", &CHtmlLayout::underline, -1},
            {"<CENTER>", &CHtmlLayout::centre, 1},    {"</CENTER>", &CHtmlLayout::centre, -1},
            {"<STRIKE>", &CHtmlLayout::strikeOut, 1}, {"</STRIKE>", &CHtmlLayout::strikeOut, -1},
            {"<SUB>", &CHtmlLayout::subscript, 1},    {"</SUB>", &CHtmlLayout::subscript, -1},
            {"<SUP>", &CHtmlLayout::superscript, 1},  {"</SUP>", &CHtmlLayout::superscript, -1},
        };
        if (!IsChar(text, pos, '<'))
            return false;
        for (const auto& entry : kCounters) {
            if (TagAt(text, pos, entry.tag)) {
                int& counter = m_layout.*entry.counter;
                // A closing tag with nothing open is swallowed and leaves the counter at 0. Tags
                // nest by count: after two B tags and one closing tag the text is still bold.
                if (entry.step > 0 || counter > 0)
                    counter += entry.step;
                pos += std::strlen(entry.tag);
                return true;
            }
        }
        if (TagAt(text, pos, "<BIG>") || TagAt(text, pos, "</SMALL>")) {
            // Heights below 1 grow away from zero, so BIG turns -16 into -17 but 16 into 17. The
            // change reaches the screen with the next DrawRun, which copies m_working.
            m_working.height += m_working.height < 1 ? -1 : 1;
            pos += TagAt(text, pos, "<BIG>") ? 5 : 8;
            return true;
        }
        if (TagAt(text, pos, "</BIG>") || TagAt(text, pos, "<SMALL>")) {
            m_working.height += m_working.height < 1 ? 1 : -1;
            pos += TagAt(text, pos, "</BIG>") ? 6 : 7;
            return true;
        }
        if (TagAt(text, pos, "</FONT>")) {
            EndFont();
            pos += 7;
            return true;
        }
        if (TagAt(text, pos, "<CODE>") || TagAt(text, pos, "</CODE>")) {
            const bool start = TagAt(text, pos, "<CODE>");
            if (start) {
                m_working.face.clear();
                m_working.fixedPitch = true;
            } else {
                // Restores the whole base font, so a FACE or SIZE set before the CODE tag ends
                // here too; the colours stay as they are.
                m_working = m_base;
            }
            pos += start ? 6 : 7;
            return true;
        }
        if (TagAt(text, pos, "<BR>")) {
            pos += 4;
            lineBreak = true;
            return true;
        }
        if (TagAt(text, pos, "</A>")) {
            m_layout.linkOpen = false;
            pos += 4;
            return true;
        }
        // The tags with attributes run to the next '>'; without one, the
        // rest is text.
        const size_t close = FindPlain(text, pos, '>');
        if (close == std::string::npos)
            return false;
        if (TagAt(text, pos, "<FONT")) {
            Font(CellBytes(text, pos + 5, close));
        } else if (TagAt(text, pos, "<A HREF=")) {
            // Leaves out the character after the '=' and the one before the '>', where the quotes
            // stand: HREF="x" gives x. The test keeps the range from running backwards when
            // nothing stands between them.
            m_target = pos + 9 < close ? CellBytes(text, pos + 9, close - 1) : std::string();
            m_layout.linkOpen = true;
        } else if (TagAt(text, pos, "<HR")) {
            // The rule is only counted here. The line break makes DrawRun end the line being
            // filled first and then draw the rule below it.
            Rule(CellBytes(text, pos + 3, close));
            lineBreak = true;
        } else {
            // pos has not moved, so Run draws the '<' as text.
            return false;
        }
        pos = close + 1;
        return true;
    }

    // Reads pairs of a name and a quoted value. An unknown name is skipped up to the next blank,
    // but a known one without a double quote after it ends the reading; pairs already read stay in
    // force. A value without its closing quote runs to the end of the attributes.
    void Font(const std::string& attributes)
    {
        size_t i = 0;
        while (i < attributes.size()) {
            if (attributes[i] == ' ') {
                ++i;
                continue;
            }
            const char* names[] = {"BGCOLOR", "COLOR", "FACE", "SIZE"};
            const char* name = nullptr;
            for (const char* candidate : names)
                if (WordAt(attributes, i, candidate))
                    name = candidate;
            if (!name) {
                const size_t blank = attributes.find(' ', i);
                i = blank == std::string::npos ? attributes.size() : blank;
                continue;
            }
            i += std::strlen(name);
            if (i < attributes.size() && attributes[i] == '=')
                ++i;
            if (i >= attributes.size() || attributes[i] != '"')
                return;
            const size_t end = std::min(attributes.find('"', i + 1), attributes.size());
            const std::string value = attributes.substr(i + 1, end - i - 1);
            i = end + 1;
            // The name passed on is the table's spelling, not the text's, so FontValue can compare
            // it exactly.
            FontValue(name, value);
        }
    }

    void FontValue(const std::string& name, const std::string& value)
    {
        if (name == "COLOR") {
            m_color = CHtmlColor(value);
        } else if (name == "BGCOLOR") {
            m_background = CHtmlColor(value);
        } else if (name == "FACE") {
            // A list of faces is cut to its first name, and that to 31 characters: "Arial,
            // Helvetica" gives "Arial". Without a comma only the limit of 31 applies.
            m_working.face = value.substr(0, std::min<size_t>(value.find(','), 31));
            m_working.fixedPitch = false;
        } else {
            size_t at = 0;
            const int size = ReadNumber(value, at);
            // A sign does not make the size relative: "+2" reads as 2, and "-1" is dropped and
            // leaves the height alone.
            if (size < 0 || size > 7)
                return;
            // Negative because it is a character height in pixels. SIZE 3 is 12 points; at 96
            // pixels per inch that is (1152 + 36) / 72 = 16, so the height becomes -16.
            m_working.height = -MulDiv(kPointSizes[size], m_measure.DpiY(), 72);
            m_sized = true;
        }
    }

    void EndFont()
    {
        // Goes back to the control's defaults and the base font, not to an enclosing FONT tag, as
        // no stack of fonts is kept.
        m_color = m_layout.m_foreground;
        m_background = m_layout.m_background;
        m_working = m_base;
        // After an accepted SIZE, the text that follows sits lower by the descent of the last run
        // drawn.
        if (m_sized)
            m_y += m_lastMetrics.descent;
        m_sized = false;
    }

    void Rule(const std::string& attributes)
    {
        size_t i = 0;
        while (i < attributes.size()) {
            if (attributes[i] == ' ') {
                ++i;
            } else if (WordAt(attributes, i, "SIZE=")) {
                i += 5;
                // A value that does not begin with a number gives 0. The thickness also holds for
                // later HR tags that have no SIZE.
                m_layout.ruleThickness = std::max(0, ReadNumber(attributes, i));
            } else {
                const size_t blank = attributes.find(' ', i);
                i = blank == std::string::npos ? attributes.size() : blank;
            }
        }
        ++m_layout.pendingRules;
    }

    void DrawRun(const HtmlCells& run, bool lineBreak)
    {
        HtmlFont font = m_working;
        font.weight = m_layout.bold > 0 ? 700 : 400;
        font.italic = m_layout.italic != 0;
        font.underline = m_layout.underline != 0;
        font.strikeOut = m_layout.strikeOut != 0;
        m_font = font;
        // Must be set before the lines are filled: Flush, AddLink and the line tests read it, and
        // EndFont needs it after the run.
        m_lastMetrics = m_measure.Metrics(font);
        int shift = 0;
        // With an ascent of 12 a subscript moves down by 6 and a superscript up by 6; with both
        // open they cancel out.
        if (m_layout.subscript > 0)
            shift += m_lastMetrics.ascent / 2;
        if (m_layout.superscript > 0)
            shift -= m_lastMetrics.ascent / 2;
        // A copy, so that the shift and the centring hold for this run alone. Only the new top
        // goes back to m_rect, with the shift taken off again, and m_y is put right in the same
        // way.
        HtmlRect rect = m_rect;
        rect.top += shift;
        rect.bottom += shift;
        m_y += shift;
        if (m_layout.centre > 0 && !lineBreak)
            rect.left = (rect.right - m_measure.TextWidth(font, CellBytes(run)) - rect.left) / 2;
        const int end = lineBreak ? BreakLine(rect) : FillLines(run, rect);
        m_penX = lineBreak ? 0 : end;
        if (m_layout.linkOpen && !lineBreak)
            AddLink(end);
        m_y -= shift;
        m_rect.top = rect.top - shift;
        if (m_layout.pendingRules > 0)
            DrawRule();
    }

    void AddLink(int end)
    {
        // The area of the last piece flushed, rebuilt from the x after the run and the width and
        // top that Flush noted. It is clipped to the client rectangle, and nothing is added when
        // no area remains.
        HtmlRect rect{end - m_lastWidth, m_lastTop, end, m_lastTop + m_lastMetrics.height};
        rect.left = std::max(rect.left, m_client.left);
        rect.top = std::max(rect.top, m_client.top);
        rect.right = std::min(rect.right, m_client.right);
        rect.bottom = std::min(rect.bottom, m_client.bottom);
        if (!rect.Empty())
            m_layout.m_links.push_back({rect, m_target});
    }

    void DrawRule()
    {
        // A rule never thicker than the control itself.
        const int thickness = std::min(m_layout.ruleThickness, std::max(0, m_client.bottom - m_client.top));
        // Tested against the client rectangle, because m_rect.bottom moves down with each rule.
        if (m_rect.top < m_client.bottom)
            m_picture->rules.push_back({m_rect.left, m_rect.right, m_rect.top, thickness, m_color});
        m_y += thickness;
        m_rect.top += thickness;
        m_rect.bottom += thickness;
        m_penX = 0;
        --m_layout.pendingRules;
    }

    int Width(const HtmlCells& cells) { return m_measure.TextWidth(m_font, CellBytes(cells)); }

    void Flush(HtmlCells& line, int x, bool moveDown)
    {
        const int width = Width(line);
        const int height = m_lastMetrics.height;
        // A line that would cross the bottom edge is left out whole, not cut off. The bookkeeping
        // below runs all the same, since the callers depend on it.
        if (!line.empty() && static_cast<long long>(m_y) + height <= m_fillRect->bottom) {
            HtmlTextPiece piece;
            piece.x = m_fillRect->left + x;
            piece.y = m_y;
            piece.text = CellBytes(line);
            piece.font = m_font;
            piece.color = m_color;
            piece.background = m_background;
            piece.height = height;
            m_picture->texts.push_back(std::move(piece));
        }
        m_lastWidth = width;
        m_lastX = x;
        m_lastTop = m_y;
        line.clear();
        // A line moves down by its tallest run, so that a bigger font on
        // it is not overdrawn by the next line.
        const int advance = std::max(height, m_lineHeight);
        // While the pen stays on the line, the tallest height is kept for the next run. Runs 16
        // and 40 high followed by a break in the smaller font move m_y down by 40. The cap on m_y
        // keeps later sums within an int.
        m_lineHeight = moveDown ? 0 : advance;
        if (moveDown)
            m_y = static_cast<int>(std::min<long long>(static_cast<long long>(m_y) + advance, INT_MAX / 2));
    }

    // A line break run: the line being filled ends.
    int BreakLine(HtmlRect& rect)
    {
        if (rect.top >= rect.bottom - 1)
            return 0;
        m_fillRect = &rect;
        HtmlCells none;
        // Even with nothing to draw this moves down by at least the height of the current font, so
        // a second break in a row leaves a blank line.
        Flush(none, std::max(m_penX, 0), true);
        // A top equal to the bottom marks the area as full; later runs and breaks then leave at
        // their first test.
        rect.top = static_cast<long long>(m_y) + m_lastMetrics.height > rect.bottom ? rect.bottom : m_y;
        return rect.left;
    }

    // Fills lines with the run from the pen x; the x after the run.
    int FillLines(const HtmlCells& run, HtmlRect& rect)
    {
        // Reset before the early return, so that with no room left AddLink gets a rectangle of no
        // width and drops it.
        m_lastWidth = 0;
        m_lastTop = m_y;
        if (rect.top >= rect.bottom - 1)
            return 0;
        // Points at DrawRun's local copy, so it may be used only until this call returns.
        m_fillRect = &rect;
        const int height = m_lastMetrics.height;
        int x = std::max(m_penX, 0);
        m_lastX = x;
        HtmlCells line;
        HtmlCells word;
        size_t i = 0;
        bool full = false;
        while (i < run.size() && !full) {
            bool forced = false;
            word.clear();
            // A word keeps the blank that ends it, so blanks count in the width. Carriage returns
            // are dropped, and a newline becomes a blank that also ends the line.
            for (; i < run.size(); ++i) {
                const HtmlCell c = run[i];
                if (c == '\r')
                    continue;
                if (c == '\n') {
                    word.push_back(' ');
                    forced = true;
                    ++i;
                    break;
                }
                word.push_back(c);
                if (c == ' ') {
                    ++i;
                    break;
                }
            }
            // Blanks at the left edge are dropped, but not those of a run that continues a line,
            // where they separate it from the text before.
            if (line.empty() && x == 0)
                word.erase(word.begin(),
                           std::find_if(word.begin(), word.end(), [](HtmlCell c) { return c != ' '; }));
            HtmlCells candidate = line;
            candidate.insert(candidate.end(), word.begin(), word.end());
            // Two pixels stay free at the right. With left 0, right 100 and x 0 the room is 98,
            // and a line may be at most 97 wide.
            const long long room = static_cast<long long>(rect.right) - rect.left - x - 2;
            // An empty line takes the word whatever its width. A word too wide for the line is
            // therefore never split, and the loop still moves on.
            if (line.empty() || Width(candidate) < room) {
                line = std::move(candidate);
            } else {
                Flush(line, x, true);
                x = 0;
                word.erase(word.begin(),
                           std::find_if(word.begin(), word.end(), [](HtmlCell c) { return c != ' '; }));
                line = word;
            }
            if (forced) {
                // Flushed even when empty, so two newlines in a row give a blank line.
                Flush(line, x, true);
                x = 0;
            }
            // Once another line of this height would cross the bottom, the rest of the run is
            // dropped, with the words gathered but not yet flushed.
            full = static_cast<long long>(m_y) + height > rect.bottom;
        }
        // The last line is drawn without moving down, so that the next run goes on behind it at
        // the returned x.
        if (!full)
            Flush(line, x, false);
        rect.top = full ? rect.bottom : m_y;
        return full ? rect.left : rect.left + m_lastX + m_lastWidth;
    }

    CHtmlLayout& m_layout;
    HtmlMeasure& m_measure;
    const HtmlRect m_client;
    const HtmlFont m_base;
    HtmlFont m_working;
    HtmlFont m_font;
    HtmlRect m_rect;
    HtmlRect* m_fillRect = nullptr;
    HtmlPicture* m_picture = nullptr;
    int m_y;
    int m_penX = 0;
    HtmlRgb m_color;
    HtmlRgb m_background;
    HtmlMetrics m_lastMetrics;
    bool m_sized = false;
    std::string m_target;
    int m_lastWidth = 0;
    int m_lastX = 0;
    int m_lastTop = 0;
    int m_lineHeight = 0;  // the tallest run so far on the line being filled
};

void CHtmlLayout::SetText(const std::string& cp1252)
{
    m_text = cp1252;
    bold = italic = underline = centre = strikeOut = subscript = superscript = 0;
    pendingRules = 0;
    ruleThickness = 2;
    linkOpen = false;
    m_links.clear();
}

HtmlRgb CHtmlLayout::SetBackgroundColor(HtmlRgb color)
{
    return std::exchange(m_background, color);
}

HtmlRgb CHtmlLayout::SetForegroundColor(HtmlRgb color)
{
    return std::exchange(m_foreground, color);
}

HtmlPicture CHtmlLayout::Paint(HtmlMeasure& measure, const HtmlRect& client, const HtmlFont& base,
                               bool visible)
{
    // Cleared before the early return, so a hidden or empty control keeps no links to click.
    m_links.clear();
    HtmlPicture picture;
    picture.background = m_background;
    if (m_text.empty() || !visible)
        return picture;
    const HtmlCells text = ReplaceEntities(m_text);
    HtmlPainter painter(*this, measure, client, base);
    painter.Run(text, picture);
    return picture;
}

// Points into m_links, so the next Paint or SetText makes it invalid. Where links overlap, the one
// drawn first is found.
const HtmlLink* CHtmlLayout::LinkAt(int x, int y) const
{
    for (const HtmlLink& link : m_links)
        if (link.rect.Contains(x, y))
            return &link;
    return nullptr;
}

bool CHtmlLayout::OpenLink(const std::string& target)
{
    // An application command is refused with or without a quote in front of it, and before the
    // platform is asked about the link.
    const bool app =
        strncasecmp(target.c_str(), "APP:", 4) == 0 || strncasecmp(target.c_str(), "\"APP:", 5) == 0;
    if (app || !platform::IsOpenableLink(target))
        return false;
    return platform::Ui().OpenWithDesktop(target);
}

}  // namespace ilvanter
