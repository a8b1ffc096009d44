/*
 * Converts an HTML colour text to a number of the form 0xRRGGBB. CHtmlColor picks the notation by
 * the characters it finds: a comma means a decimal triple, a '#' means six hexadecimal digits, and
 * anything else is looked up as a colour name. Text that cannot be read gives 0, which is also
 * black, so a caller cannot tell an error from that colour.
 */
#include "ilvanter/CHtmlColor.h"

#include <strings.h>

namespace ilvanter {

namespace {

    // One table row: a name and its colour, with red in the highest of the three bytes.
    struct NamedColor {
        const char* name;
        HtmlRgb rgb;
    };

    // Searched from top to bottom without regard to case, so the order does not affect the result
    // as long as no name appears twice. Spelling counts otherwise: "LightGrey" is written with an
    // e, but "DarkGray" with an a. Two names may share a value, as Aqua and Cyan do.
    const NamedColor kNamedColors[] = {
        {"AliceBlue", 0xF0F8FF},
        {"AntiqueWhite", 0xFAEBD7},
        {"Aqua", 0x00FFFF},
        {"Aquamarine", 0x7FFFD4},
        {"Azure", 0xF0FFFF},
        {"Beige", 0xF5F5DC},
        {"Bisque", 0xFFE4C4},
        {"Black", 0x000000},
        {"BlanchedAlmond", 0xFFEBCD},
        {"Blue", 0x0000FF},
        {"BlueViolet", 0x8A2BE2},
        {"Brown", 0xA52A2A},
        {"Burlywood", 0xDEB887},
        {"CadetBlue", 0x5F9EA0},
        {"Chartreuse", 0x7FFF00},
        {"Chocolate", 0xD2691E},
        {"Coral", 0xFF7F50},
        {"CornflowerBlue", 0x6495ED},
        {"Cornsilk", 0xFFF8DC},
        {"Crimson", 0xDC143C},
        {"Cyan", 0x00FFFF},
        {"DarkBlue", 0x00008B},
        {"DarkCyan", 0x008B8B},
        {"DarkGoldenRod", 0xB8860B},
        {"DarkGray", 0xA9A9A9},
        {"DarkGreen", 0x006400},
        {"DarkKhaki", 0xBDB76B},
        {"DarkMagenta", 0x8B008B},
        {"DarkOliveGreen", 0x556B2F},
        {"DarkOrange", 0xFF8C00},
        {"DarkOrchid", 0x9932CC},
        {"DarkRed", 0x8B0000},
        {"DarkSalmon", 0xE9967A},
        {"DarkSeaGreen", 0x8FBC8F},
        {"DarkSlateBlue", 0x483D8B},
        {"DarkSlateGray", 0x2F4F4F},
        {"DarkTurquoise", 0x00CED1},
        {"DarkViolet", 0x9400D3},
        {"DeepPink", 0xFF1493},
        {"DeepSkyBlue", 0x00BFFF},
        {"DimGray", 0x696969},
        {"DodgerBlue", 0x1E90FF},
        {"FireBrick", 0xB22222},
        {"FloralWhite", 0xFFFAF0},
        {"ForestGreen", 0x228B22},
        {"Fuchsia", 0xFF00FF},
        {"Gainsboro", 0xDCDCDC},
        {"GhostWhite", 0xF8F8FF},
        {"Gold", 0xFFD700},
        {"GoldenRod", 0xDAA520},
        {"Gray", 0x808080},
        {"Green", 0x008000},
        {"GreenYellow", 0xADFF2F},
        {"HoneyDew", 0xF0FFF0},
        {"HotPink", 0xFF69B4},
        {"IndianRed", 0xCD5C5C},
        {"Indigo", 0x4B0082},
        {"Ivory", 0xFFFFF0},
        {"Khaki", 0xF0E68C},
        {"Lavender", 0xE6E6FA},
        {"LavenderBlush", 0xFFF0F5},
        {"Lawngreen", 0x7CFC00},
        {"LemonChiffon", 0xFFFACD},
        {"LightBlue", 0xADD8E6},
        {"LightCoral", 0xF08080},
        {"LightCyan", 0xE0FFFF},
        {"LightGoldenRodYellow", 0xFAFAD2},
        {"LightGreen", 0x90EE90},
        {"LightGrey", 0xD3D3D3},
        {"LightPink", 0xFFB6C1},
        {"LightSalmon", 0xFFA07A},
        {"LightSeaGreen", 0x20B2AA},
        {"LightSkyBlue", 0x87CEFA},
        {"LightSlateGray", 0x778899},
        {"LightSteelBlue", 0xB0C4DE},
        {"LightYellow", 0xFFFFE0},
        {"Lime", 0x00FF00},
        {"LimeGreen", 0x32CD32},
        {"Linen", 0xFAF0E6},
        {"Magenta", 0xFF00FF},
        {"Maroon", 0x800000},
        {"MediumAquamarine", 0x66CDAA},
        {"MediumBlue", 0x0000CD},
        {"MediumOrchid", 0xBA55D3},
        {"MediumPurple", 0x9370DB},
        {"MediumSeaGreen", 0x3CB371},
        {"MediumSlateBlue", 0x7B68EE},
        {"MediumSpringGreen", 0x00FA9A},
        {"MediumTurquoise", 0x48D1CC},
        {"MediumVioletRed", 0xC71585},
        {"MidnightBlue", 0x191970},
        {"MintCream", 0xF5FFFA},
        {"MistyRose", 0xFFE4E1},
        {"Moccasin", 0xFFE4B5},
        {"NavajoWhite", 0xFFDEAD},
        {"Navy", 0x000080},
        {"OldLace", 0xFDF5E6},
        {"Olive", 0x808000},
        {"OliveDrab", 0x6B8E23},
        {"Orange", 0xFFA500},
        {"OrangeRed", 0xFF4500},
        {"Orchid", 0xDA70D6},
        {"PaleGoldenRod", 0xEEE8AA},
        {"PaleGreen", 0x98FB98},
        {"PaleTurquoise", 0xAFEEEE},
        {"PaleVioletRed", 0xDB7093},
        {"PapayaWhip", 0xFFEFD5},
        {"PeachPuff", 0xFFDAB9},
        {"Peru", 0xCD853F},
        {"Pink", 0xFFC0CB},
        {"Plum", 0xDDA0DD},
        {"PowderBlue", 0xB0E0E6},
        {"Purple", 0x800080},
        {"Red", 0xFF0000},
        {"RosyBrown", 0xBC8F8F},
        {"RoyalBlue", 0x4169E1},
        {"SaddleBrown", 0x8B4513},
        {"Salmon", 0xFA8072},
        {"SandyBrown", 0xF4A460},
        {"SeaGreen", 0x2E8B57},
        {"SeaShell", 0xFFF5EE},
        {"Sienna", 0xA0522D},
        {"Silver", 0xC0C0C0},
        {"SkyBlue", 0x87CEEB},
        {"SlateBlue", 0x6A5ACD},
        {"SlateGray", 0x708090},
        {"Snow", 0xFFFAFA},
        {"SpringGreen", 0x00FF7F},
        {"SteelBlue", 0x4682B4},
        {"Tan", 0xD2B48C},
        {"Teal", 0x008080},
        {"Thistle", 0xD8BFD8},
        {"Tomato", 0xFF6347},
        {"Turquoise", 0x40E0D0},
        {"Violet", 0xEE82EE},
        {"Wheat", 0xF5DEB3},
        {"White", 0xFFFFFF},
        {"WhiteSmoke", 0xF5F5F5},
        {"Yellow", 0xFFFF00},
        {"YellowGreen", 0x9ACD32},
    };

    // A decimal number without overflow, taken modulo 256.
    unsigned Channel(const std::string& text)
    {
        unsigned value = 0;
        // Leading blanks are skipped, so "255, 128, 0" reads like "255,128,0". Empty or blank text
        // gives npos here, the loop does not run and the value is 0.
        size_t i = text.find_first_not_of(" \t");
        // Stops at the first character that is no digit. Reducing at each step gives the same
        // result as reducing at the end: "300" goes 3, 30, 44. The result therefore fits the one
        // byte that FromTriple gives it.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            value = (value * 10 + static_cast<unsigned>(text[i] - '0')) % 256;
        return value;
    }

    int HexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        // Tells a character that is no digit apart from the valid digit 0.
        return -1;
    }

    HtmlRgb FromHex(const std::string& text)
    {
        // Only '#' with exactly six digits is read; the short form "#FFF" or a blank at either end
        // gives 0.
        if (text.size() != 7 || text[0] != '#')
            return 0;
        HtmlRgb rgb = 0;
        for (size_t i = 1; i < 7; ++i) {
            const int digit = HexDigit(text[i]);
            // One bad digit discards the whole colour rather than keeping the part read so far.
            if (digit < 0)
                return 0;
            // Each digit moves the earlier ones up by four bits, so "#1E90FF" ends as 0x1E90FF.
            rgb = rgb * 16 + static_cast<HtmlRgb>(digit);
        }
        return rgb;
    }

    HtmlRgb FromTriple(const std::string& text)
    {
        // The caller has already found a comma, so first is a valid position.
        const size_t first = text.find(',');
        const size_t second = text.find(',', first + 1);
        const unsigned red = Channel(text.substr(0, first));
        // In "255,128,0" the commas are at 3 and 7, so the middle part starts at 4 and is 3 long.
        // With a single comma it runs to the end of the text.
        const unsigned green = Channel(
            text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
        // A missing third part counts as 0: "10,20" gives 0x0A1400. After a third comma nothing
        // more is read, as Channel stops there.
        const unsigned blue = second == std::string::npos ? 0 : Channel(text.substr(second + 1));
        // Each channel is below 256, so the shifted bytes cannot overlap: 255, 128 and 0 give
        // 0xFF8000.
        return (red << 16) | (green << 8) | blue;
    }

}  // namespace

HtmlRgb CHtmlColor(const std::string& text)
{
    // The comma is tested first, so a text with both a comma and a '#' is read as a triple.
    if (text.find(',') != std::string::npos)
        return FromTriple(text);
    // A '#' anywhere rules out a name, though FromHex accepts it only in first place.
    if (text.find('#') != std::string::npos)
        return FromHex(text);
    for (const NamedColor& color : kNamedColors)
        if (strcasecmp(color.name, text.c_str()) == 0)
            return color.rgb;
    return 0;
}

}  // namespace ilvanter
