// The formatted text's parse and layout over a measure of 7 pixels per
// character and 13-pixel lines.
#include <gtest/gtest.h>

#include "ilvanter/CHtmlLayout.h"
#include "testsupport/TestUi.h"

using namespace ilvanter;

namespace {

// Makes positions computable by hand. A negative height marks a font of a set size, and only such
// fonts take their line height from sizedHeight.
struct FixedMeasure : HtmlMeasure {
    int sizedHeight = 13;  // the line height of a font of a set size
    HtmlMetrics Metrics(const HtmlFont& font) override
    {
        return font.height < 0 ? HtmlMetrics{sizedHeight, sizedHeight - 3, 3} : HtmlMetrics{13, 10, 3};
    }
    int TextWidth(const HtmlFont&, const std::string& text) override
    {
        return 7 * static_cast<int>(text.size());
    }
    int DpiY() override { return 96; }
};

// Holds copies, so the result outlives the layout that the shorter PaintText creates and drops.
struct Painted {
    HtmlPicture picture;
    std::vector<HtmlLink> links;
};

Painted PaintText(CHtmlLayout& layout, const std::string& text, int width = 300, int height = 200,
                  int sizedHeight = 13)
{
    FixedMeasure measure;
    measure.sizedHeight = sizedHeight;
    layout.SetText(text);
    Painted painted;
    // Paint has to run before Links is read, since the link rectangles depend on the width given
    // here.
    painted.picture = layout.Paint(measure, {0, 0, width, height}, HtmlFont());
    painted.links = layout.Links();
    return painted;
}

Painted PaintText(const std::string& text, int width = 300, int height = 200, int sizedHeight = 13)
{
    CHtmlLayout layout;
    return PaintText(layout, text, width, height, sizedHeight);
}

// Ends each piece with '|', so the expected strings show where the text was split and which piece
// kept a trailing blank.
std::string Shown(const HtmlPicture& picture)
{
    std::string all;
    for (const HtmlTextPiece& piece : picture.texts)
        all += piece.text + "|";
    return all;
}

}  // namespace

TEST(HtmlLayout, EntitiesAreLettersNeverTags)
{
    // Entities are decoded once: "&amp;lt;" becomes "&lt;" and is not decoded again to "<".
    EXPECT_EQ(Shown(PaintText("&amp;lt;").picture), "&lt;|");
    const Painted tag = PaintText("&lt;B&gt;x");
    EXPECT_EQ(Shown(tag.picture), "<B>x|");
    EXPECT_EQ(tag.picture.texts[0].font.weight, 400);
    // Text is in single bytes, where E9 is the accented e and 80 the euro sign of Windows-1252. An
    // unknown entity stays as written.
    EXPECT_EQ(Shown(PaintText("&eacute;t&eacute; &euro; &unknown;").picture), "\xE9t\xE9 \x80 &unknown;|");
    // 6 characters fit in 50 pixels: "aa bb" breaks, "aa&nbsp;bb" stays whole.
    EXPECT_EQ(Shown(PaintText("aaa bbb", 50).picture), "aaa |bbb|");
    // The expected string is split in two because "\xA0bbb" would be read as one long hexadecimal
    // escape, b being a hex digit.
    EXPECT_EQ(Shown(PaintText("aaa&nbsp;bbb", 50).picture), "aaa\xA0"
                                                            "bbb|");
}

TEST(HtmlLayout, TagsInAnyCaseAndUnsupportedOnesAsText)
{
    const Painted lower = PaintText("<b>x</b><i>y</i>");
    ASSERT_EQ(lower.picture.texts.size(), 2u);
    EXPECT_EQ(lower.picture.texts[0].font.weight, 700);
    EXPECT_TRUE(lower.picture.texts[1].font.italic);
    EXPECT_EQ(lower.picture.texts[1].x, 7);
    // An unsupported tag gives two pieces, the "<" by itself and then the rest as ordinary text.
    // The unclosed tags below begin in the same way.
    EXPECT_EQ(Shown(PaintText("<P>para").picture), "<|P>para|");
    for (const char* open : {"<FONT COLOR=\"Red\" rest", "<A HREF=\"https://x\" rest", "<HR SIZE=4 rest"})
        EXPECT_EQ(Shown(PaintText(std::string("a ") + open).picture).substr(0, 4), "a |<") << open;
}

TEST(HtmlLayout, FontColoursFacesAndSizes)
{
    // Only a quoted value counts, and "#F00" gives black because the short form is not supported.
    // In "300,10" the 300 is cut to its low byte, 0x12C to 0x2C, 10 is 0x0A and the missing third
    // part is 0.
    const struct {
        const char* tag;
        HtmlRgb color;
    } colours[] = {
        {"<FONT COLOR=\"#FF0000\">", 0xFF0000},       {"<FONT COLOR=\"255,0,0\">", 0xFF0000},
        {"<font color=\"Red\">", 0xFF0000},           {"<FONT COLOR=\"#F00\">", 0x000000},
        {"<FONT COLOR=#FF0000>", 0x000000},           {"<FONT COLOR=\"300,10\">", 0x2C0A00},
        {"<FONT COLOR=\"DarkSlateGray\">", 0x2F4F4F},
    };
    for (const auto& c : colours) {
        const Painted painted = PaintText(std::string(c.tag) + "x");
        ASSERT_EQ(painted.picture.texts.size(), 1u) << c.tag;
        EXPECT_EQ(painted.picture.texts[0].color, c.color) << c.tag;
    }
    const Painted unquoted = PaintText("<FONT COLOR=#FF0000 BGCOLOR=\"Blue\">x");
    EXPECT_EQ(unquoted.picture.texts[0].background, 0xFFFFFFu) << "reading stops at the unquoted value";
    const Painted face = PaintText("<FONT FACE=\"Arial, Helvetica\" SIZE=\"3\" BGCOLOR=\"Blue\">x</FONT>y");
    ASSERT_EQ(face.picture.texts.size(), 2u);
    EXPECT_EQ(face.picture.texts[0].font.face, "Arial");
    // 12 * 96 / 72 = 16, negative as is usual for a font height that means the character size.
    EXPECT_EQ(face.picture.texts[0].font.height, -16) << "12 points at 96 dpi";
    EXPECT_EQ(face.picture.texts[0].background, 0x0000FFu);
    EXPECT_EQ(face.picture.texts[1].font.face, "");
    EXPECT_EQ(face.picture.texts[1].background, 0xFFFFFFu) << "</FONT> returns to the defaults";
    EXPECT_EQ(face.picture.texts[1].y, 3) << "a sized font moves down by its descent";
    const Painted tall = PaintText(std::string("<FONT SIZE=\"7\">x</FONT><BR>y"), 300, 200, 30);
    // The first line is 30 pixels high because of its sized run. The 3-pixel shift from that font
    // stays in force after the break, although the second line uses the default font.
    EXPECT_EQ(tall.picture.texts[1].y, 3 + 30) << "a line moves down by its tallest run";
    // A negative size leaves the height at 0, which FixedMeasure treats as unsized, while a plus
    // sign is accepted as part of the number.
    EXPECT_EQ(PaintText("<FONT SIZE=\"-1\">x").picture.texts[0].font.height, 0);
    EXPECT_EQ(PaintText("<FONT SIZE=\"+1\">x").picture.texts[0].font.height, -11);
    EXPECT_TRUE(PaintText("<CODE>x</CODE>").picture.texts[0].font.fixedPitch);
}

TEST(HtmlLayout, RulesKeepTheirThicknessUntilTheTextIsSetAgain)
{
    CHtmlLayout layout;
    const Painted rules = PaintText(layout, "a<HR SIZE=4>b<HR>c");
    ASSERT_EQ(rules.picture.rules.size(), 2u);
    EXPECT_EQ(rules.picture.rules[0].thickness, 4);
    EXPECT_EQ(rules.picture.rules[0].top, 13);
    // The second rule names no size and takes over the 4 of the first. Only the next SetText
    // brings back the thickness of 2.
    EXPECT_EQ(rules.picture.rules[1].thickness, 4);
    // The line of 13 pixels plus the rule of 4.
    EXPECT_EQ(rules.picture.texts[1].y, 17);
    EXPECT_EQ(PaintText(layout, "<HR>").picture.rules[0].thickness, 2);
    // The number exceeds 32 bits and must end at the control's height of 50 without wrapping
    // round.
    EXPECT_EQ(PaintText(layout, "<HR SIZE=99999999999>", 300, 50).picture.rules[0].thickness, 50)
        << "never thicker than the control";
}

TEST(HtmlLayout, WrapsWordsAndDrawsNothingBelowTheBottom)
{
    // The first word is 12 * 7 = 84 pixels wide and overruns the 50, but it is not broken inside.
    const Painted word = PaintText("aaaaaaaaaaaa bb", 50);
    EXPECT_EQ(Shown(word.picture), "aaaaaaaaaaaa |bb|");
    EXPECT_EQ(word.picture.texts[1].y, 13);
    // Lines start at 0, 13 and 26. The third would end at 39, below the bottom of 30, so it is
    // left out whole.
    const Painted low = PaintText("one two three four", 40, 30);
    EXPECT_EQ(Shown(low.picture), "one |two |");
    for (const HtmlTextPiece& piece : low.picture.texts)
        EXPECT_LE(piece.y + piece.height, 30);
    EXPECT_EQ(Shown(PaintText("a<BR>b<br><BR>c").picture), "a|b|c|");
    // The double break leaves an empty line, so "c" is on the fourth line at 3 * 13 = 39.
    EXPECT_EQ(PaintText("a<BR>b<br><BR>c").picture.texts[2].y, 39);
    const Painted narrow = PaintText("a b c", 0);
    EXPECT_EQ(Shown(narrow.picture), "a |b |c|") << "a word always advances";
}

TEST(HtmlLayout, AWrappedLinkIsClickableOnItsLastLineOnly)
{
    // "aaaa " stays on the first line and "bbbb" wraps, so the rectangle covers only the second: 4
    // * 7 = 28 wide, from 13 to 26.
    const Painted link = PaintText("<A HREF=\"https://norvale.example/\">aaaa bbbb</A> after", 50);
    ASSERT_EQ(link.links.size(), 1u);
    EXPECT_EQ(link.links[0].target, "https://norvale.example/");
    EXPECT_EQ(link.links[0].rect.left, 0);
    EXPECT_EQ(link.links[0].rect.top, 13);
    EXPECT_EQ(link.links[0].rect.right, 28);
    EXPECT_EQ(link.links[0].rect.bottom, 26);
    CHtmlLayout layout;
    PaintText(layout, "<A HREF=\"https://norvale.example/\">aaaa bbbb</A> after", 50);
    EXPECT_EQ(layout.LinkAt(3, 3), nullptr);
    ASSERT_NE(layout.LinkAt(3, 15), nullptr);
    // An empty HREF still makes a link, with an empty target.
    EXPECT_EQ(PaintText("<A HREF=>x</A>").links[0].target, "");
}

TEST(HtmlLayout, BoldCountsItsStartTags)
{
    CHtmlLayout layout;
    // Two start tags and one end tag leave a count of 1, so " b" is still bold. With a plain
    // on/off flag it would not be.
    const Painted painted = PaintText(layout, "<B><B>a</B> b");
    ASSERT_EQ(painted.picture.texts.size(), 2u);
    EXPECT_EQ(painted.picture.texts[1].text, " b");
    EXPECT_EQ(painted.picture.texts[1].font.weight, 700);
    EXPECT_EQ(layout.bold, 1);
}

TEST(HtmlLayout, OnlyWebAndMailLinksOpen)
{
    norvale::testing::TestUi().ExpectOpen("https://norvale.example/help");
    EXPECT_TRUE(CHtmlLayout::OpenLink("https://norvale.example/help"));
    // Refused are other schemes, in capitals or in quotes too, and a plain path without a scheme.
    for (const char* refused : {"file:///etc/passwd", "javascript:x", "/usr/bin/xterm", "APP:x", "\"app:x\""})
        EXPECT_FALSE(CHtmlLayout::OpenLink(refused)) << refused;
}
