#include "install/CSplitArray.h"

namespace {

std::string Trimmed(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

std::string Finished(std::string token, char quote)
{
    if (quote != 0)
        std::erase(token, quote);
    return Trimmed(token);
}

}  // namespace

CSplitArray::CSplitArray(const std::string& text, const std::string& separators)
{
    if (text.empty())
        return;
    std::string token;
    char tokenQuote = 0;  // the kind of quote this token uses
    char open = 0;        // inside a pair of quotes of that kind
    for (const char c : text) {
        if (open != 0) {
            if (c == open)
                open = 0;
            token += c;
        } else if ((c == '"' || c == '\'') && (tokenQuote == 0 || c == tokenQuote)) {
            tokenQuote = open = c;
            token += c;
        } else if (separators.find(c) != std::string::npos) {
            m_tokens.push_back(Finished(token, tokenQuote));
            token.clear();
            tokenQuote = 0;
        } else {
            token += c;
        }
    }
    if (separators.find(text.back()) == std::string::npos || open != 0)
        m_tokens.push_back(Finished(token, tokenQuote));
}

const std::string& CSplitArray::GetAt(int i) const
{
    static const std::string none;
    return i >= 0 && i < GetSize() ? m_tokens[static_cast<size_t>(i)] : none;
}
