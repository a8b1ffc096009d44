#pragma once
// Lines gathered for the clipboard: each ends with CR LF; the whole text
// goes to the clipboard at once, however long it is.
#include <string>

class CClipboardText {
public:
    // Appends the text up to its first NUL or line feed, then CR LF.
    void AddLine(const std::string& text);
    const std::string& Text() const { return m_text; }
    void CopyToClipboard() const;

private:
    std::string m_text;
};
