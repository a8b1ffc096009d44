#pragma once
// The comma tokenizer of the installer: cuts a text at any of the separator
// characters. A token holding a double or single quote may hold separators
// between a pair of those quotes; that kind of quote is then removed from the
// token. Tokens are trimmed of blanks and tabs. Empty tokens between two
// separators are kept; a separator at the very end gives no empty last token,
// and an empty text no token at all.
#include <string>
#include <vector>

class CSplitArray {
public:
    CSplitArray(const std::string& text, const std::string& separators);

    int GetSize() const { return static_cast<int>(m_tokens.size()); }
    // The token at i; empty when i is out of range.
    const std::string& GetAt(int i) const;
    const std::vector<std::string>& Tokens() const { return m_tokens; }

private:
    std::vector<std::string> m_tokens;
};
