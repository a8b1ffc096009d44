#include "install/pages/CAgreementPageState.h"

std::string CAgreementPageState::Text() const
{
    std::string text;
    for (const std::string& line : lines)
        text += "\r\n" + line;
    return text;
}
