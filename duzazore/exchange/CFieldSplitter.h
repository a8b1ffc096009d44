#pragma once
// The fields of one line of an import file, cut at a set of delimiters.
#include <string>
#include <string_view>
#include <vector>

class CFieldSplitter {
public:
    // A field keeps at most this many characters.
    static constexpr size_t kMaxField = 255;

    // Empties the list and cuts the text at every delimiter: two delimiters
    // in a row give an empty field, a delimiter at the end no further field.
    void Split(std::string_view text, std::string_view delimiters);
    // The field, or "" past the end.
    const std::string& GetField(int index) const;
    const std::string& GetAt(int index) const { return m_fields.at(size_t(index)); }
    int GetCount() const { return int(m_fields.size()); }

private:
    std::vector<std::string> m_fields;
};
