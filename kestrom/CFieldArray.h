#pragma once
// Splits a text into fields at any of a set of separator characters. A field
// may be put in double or single quotes to keep blanks and separators; with
// trimming, blanks and tabs around a field are dropped. A separator at the
// very end gives no empty last field.
#include <string>
#include <vector>

class CFieldArray : public std::vector<std::string> {
public:
    CFieldArray(const std::string& text, const std::string& separators, bool trim = true);

    int GetSize() const { return static_cast<int>(size()); }

private:
    bool NextField(std::string& field);

    std::string m_text;
    std::string m_separators;
    size_t m_pos = 0;
    bool m_trim;
};
