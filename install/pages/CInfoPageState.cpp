#include "install/pages/CInfoPageState.h"

std::string CInfoPageState::Text() const
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}
