#pragma once
// The string type by which the library hands texts to its callers.
// Windows-1252 bytes, like every document text.
#include <ostream>
#include <string>
#include <string_view>

class CDllString {
public:
    CDllString() = default;
    CDllString(const char* text)
        : m_text(text ? text : "")
    {
    }  // NOLINT: built from C texts everywhere
    CDllString(std::string text)
        : m_text(std::move(text))
    {
    }  // NOLINT

    const char* c_str() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }

    friend bool operator==(const CDllString& a, std::string_view b) { return a.m_text == b; }
    friend std::ostream& operator<<(std::ostream& out, const CDllString& s) { return out << s.m_text; }

private:
    std::string m_text;
};
