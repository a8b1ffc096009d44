/*
 * Cuts one line into fields that can be read by index until the next Split clears them.
 */
#include "duzazore/exchange/CFieldSplitter.h"

void CFieldSplitter::Split(std::string_view text, std::string_view delimiters)
{
    m_fields.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(delimiters, start);
        if (end == std::string_view::npos)
            end = text.size();
        m_fields.emplace_back(text.substr(start, std::min(end - start, kMaxField)));
        // Skips one delimiter, so "a;;b" gives "a", "" and "b", and "a;" only "a".
        start = end + 1;
    }
}

const std::string& CFieldSplitter::GetField(int index) const
{
    static const std::string empty;
    return index >= 0 && index < GetCount() ? m_fields[size_t(index)] : empty;
}
