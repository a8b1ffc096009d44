#include "platform/OpenableLink.h"

#include <cctype>

namespace platform {

std::string LinkScheme(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return std::string();
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return std::string();
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool IsOpenableLink(const std::string& link)
{
    const std::string scheme = LinkScheme(link);
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

}  // namespace platform
