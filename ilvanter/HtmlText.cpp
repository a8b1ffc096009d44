/*
 * Turns text with named entities into 16-bit cells, and cells back into bytes. ReplaceEntities
 * scans once from the left and marks each byte that came from an entity with kLiteral, so a reader
 * of the cells can tell "&lt;" from a plain '<'. CellBytes drops the mark, so that difference is
 * gone from its result.
 */
#include "ilvanter/HtmlText.h"

#include <cstring>

namespace ilvanter {

namespace {

    struct Entity {
        const char* name;
        unsigned char byte;
    };

    // Each name ends at its only ';', so none is the start of another and the order of the entries
    // does not matter.
    const Entity kEntities[] = {
        {"&amp;", '&'},     {"&bull;", 0x95},   {"&copy;", 0xA9},   {"&euro;", 0x80},   {"&gt;", '>'},
        {"&iquest;", 0xBF}, {"&lt;", '<'},      {"&nbsp;", 0xA0},   {"&para;", 0xB6},   {"&pound;", 0xA3},
        {"&quot;", '"'},    {"&reg;", 0xAE},    {"&trade;", 0x99},  {"&ccedil;", 0xE7}, {"&agrave;", 0xE0},
        {"&egrave;", 0xE8}, {"&igrave;", 0xEC}, {"&ograve;", 0xF2}, {"&ugrave;", 0xF9}, {"&aacute;", 0xE1},
        {"&eacute;", 0xE9}, {"&iacute;", 0xED}, {"&oacute;", 0xF3}, {"&uacute;", 0xFA}, {"&acirc;", 0xE2},
        {"&ecirc;", 0xEA},  {"&icirc;", 0xEE},  {"&ocirc;", 0xF4},  {"&ucirc;", 0xFB},  {"&Agrave;", 0xC0},
        {"&Egrave;", 0xC8}, {"&Igrave;", 0xCC}, {"&Ograve;", 0xD2}, {"&Ugrave;", 0xD9}, {"&Aacute;", 0xC1},
        {"&Eacute;", 0xC9}, {"&Iacute;", 0xCD}, {"&Oacute;", 0xD3}, {"&Uacute;", 0xDA}, {"&Acirc;", 0xC2},
        {"&Ecirc;", 0xCA},  {"&Icirc;", 0xCE},  {"&Ocirc;", 0xD4},  {"&Ucirc;", 0xDB},  {"&auml;", 0xE4},
        {"&euml;", 0xEB},   {"&iuml;", 0xEF},   {"&ouml;", 0xF6},   {"&uuml;", 0xFC},   {"&Auml;", 0xC4},
        {"&Euml;", 0xCB},   {"&Iuml;", 0xCF},   {"&Ouml;", 0xD6},   {"&Uuml;", 0xDC},   {"&yuml;", 0xFF},
        {"&atilde;", 0xE3}, {"&otilde;", 0xF5}, {"&Otilde;", 0xD5}, {"&Atilde;", 0xC3},
    };

}  // namespace

// Entities cannot overlap (each ends at its ';'), so one pass from the left
// replaces what a pass per table entry would.
HtmlCells ReplaceEntities(const std::string& text)
{
    HtmlCells cells;
    cells.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Entity* found = nullptr;
        if (text[i] == '&') {
            for (const Entity& entity : kEntities) {
                // compare stops at the end of the text, so a cut "&am" there simply does not
                // match.
                if (text.compare(i, std::strlen(entity.name), entity.name) == 0) {
                    found = &entity;
                    break;
                }
            }
        }
        if (found) {
            // "&lt;" becomes 0x13C, a plain '<' stays 0x3C.
            cells.push_back(static_cast<HtmlCell>(kLiteral | found->byte));
            i += std::strlen(found->name);
        } else {
            // Without the unsigned cast a signed char such as 0xE9 would widen to 0xFFE9 and seem
            // to carry kLiteral.
            cells.push_back(static_cast<unsigned char>(text[i]));
            ++i;
        }
    }
    return cells;
}

std::string CellBytes(const HtmlCells& cells, size_t from, size_t to)
{
    std::string bytes;
    for (size_t i = from; i < cells.size() && i < to; ++i)
        bytes += static_cast<char>(cells[i] & 0xFF);
    return bytes;
}

}  // namespace ilvanter
