/*
 * The constructor calls NextField until m_pos reaches the end of the text and appends each result
 * to the vector itself.
 */
#include "kestrom/CFieldArray.h"

#include <algorithm>

CFieldArray::CFieldArray(const std::string& text, const std::string& separators, bool trim)
    : m_text(text)
    , m_separators(separators)
    , m_trim(trim)
{
    std::string field;
    while (NextField(field))
        push_back(field);
}

bool CFieldArray::NextField(std::string& field)
{
    if (m_pos >= m_text.size())
        return false;
    const size_t start = m_pos;
    bool doubleQuoted = false;
    bool singleQuoted = false;
    size_t i = start;
    while (i < m_text.size()) {
        const char c = m_text[i];
        if (c == '"' || c == '\'') {
            (c == '"' ? doubleQuoted : singleQuoted) = true;
            const size_t close = m_text.find(c, i + 1);
            i = close == std::string::npos ? m_text.size() : close + 1;  // an unclosed quote runs to the end
            continue;
        }
        if (m_separators.find(c) != std::string::npos)
            break;
        ++i;
    }
    field = m_text.substr(start, i - start);
    // Stepping over one separator makes "a;;b" split at ';' into "a", an empty field and "b".
    m_pos = i < m_text.size() ? i + 1 : m_text.size();
    // Trimming comes before the quotes are removed, so blanks inside them survive.
    if (m_trim) {
        const size_t first = field.find_first_not_of(" \t");
        if (first == std::string::npos) {
            field.clear();
        } else {
            field = field.substr(first, field.find_last_not_of(" \t") - first + 1);
        }
    }
    // Only one kind of quote is removed, double before single: "it's" in double quotes keeps its
    // apostrophe.
    const char quote = doubleQuoted ? '"' : (singleQuoted ? '\'' : '\0');
    if (quote)
        field.erase(std::remove(field.begin(), field.end(), quote), field.end());
    return true;
}
