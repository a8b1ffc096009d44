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
        : text_(text ? text : "")
    {
    }  // NOLINT: built from C texts everywhere
    CDllString(std::string text)
        : text_(std::move(text))
    {
    }  // NOLINT

    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }
    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }

    friend bool operator==(const CDllString& a, std::string_view b) { return a.text_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const CDllString& s) { return out << s.text_; }

private:
    std::string text_;
};
