#pragma once
// What the open of a file changed in it to bring it to this version of the
// program, told to the clerk once the file is open: one paragraph per
// change, in the window of the file's update notes (dialog 254). Whatever
// the open changes adds its paragraph; the list stays empty, and nothing is
// shown, when the file opened as it was saved.
#include <string>
#include <vector>

class COpenReport {
public:
    void Clear() { m_paragraphs.clear(); }
    // A paragraph: the string of the active language's table with its %1
    // filled.
    void Add(unsigned stringNumber, const std::string& argument);
    bool IsEmpty() const { return m_paragraphs.empty(); }
    const std::vector<std::string>& Paragraphs() const { return m_paragraphs; }
    // The paragraphs, a blank line between them.
    std::string Text() const;
    // Shows the text in the notes window; nothing when there is none.
    void Show() const;

private:
    std::vector<std::string> m_paragraphs;
};
