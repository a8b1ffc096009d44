/*
 * Copies the text in one pass, adding a CR before a line feed that has none before it.
 */
#include "duzazore/exchange/TextFileLines.h"

std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}
