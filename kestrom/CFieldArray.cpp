#include "kestrom/CFieldArray.h"

#include <algorithm>

CFieldArray::CFieldArray(const std::string& text, const std::string& separators, bool trim)
    : text_(text)
    , separators_(separators)
    , trim_(trim)
{
    std::string field;
    while (NextField(field))
        push_back(field);
}

bool CFieldArray::NextField(std::string& field)
{
    if (pos_ >= text_.size())
        return false;
    const size_t start = pos_;
    bool doubleQuoted = false;
    bool singleQuoted = false;
    size_t i = start;
    while (i < text_.size()) {
        const char c = text_[i];
        if (c == '"' || c == '\'') {
            (c == '"' ? doubleQuoted : singleQuoted) = true;
            const size_t close = text_.find(c, i + 1);
            i = close == std::string::npos ? text_.size() : close + 1;  // an unclosed quote runs to the end
            continue;
        }
        if (separators_.find(c) != std::string::npos)
            break;
        ++i;
    }
    field = text_.substr(start, i - start);
    pos_ = i < text_.size() ? i + 1 : text_.size();
    if (trim_) {
        const size_t first = field.find_first_not_of(" \t");
        if (first == std::string::npos) {
            field.clear();
        } else {
            field = field.substr(first, field.find_last_not_of(" \t") - first + 1);
        }
    }
    const char quote = doubleQuoted ? '"' : (singleQuoted ? '\'' : '\0');
    if (quote)
        field.erase(std::remove(field.begin(), field.end(), quote), field.end());
    return true;
}
