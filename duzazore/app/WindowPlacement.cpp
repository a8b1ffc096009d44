#include "duzazore/app/WindowPlacement.h"

#include <cstdio>

std::optional<WindowPlacement> WindowPlacement::Parse(const std::string& text)
{
    WindowPlacement p;
    const int read = std::sscanf(text.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", &p.flags, &p.showCmd, &p.minX,
                                 &p.minY, &p.maxX, &p.maxY, &p.left, &p.top, &p.right, &p.bottom);
    if (read != 10)
        return std::nullopt;
    return p;
}

std::string WindowPlacement::Format() const
{
    char buf[160];
    std::snprintf(buf, sizeof buf, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", flags, showCmd, minX, minY, maxX, maxY,
                  left, top, right, bottom);
    return buf;
}
