#include "dalvo32/TextLines.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace dalvo {

namespace {

    constexpr size_t kLineLimit = 1999;

    char Upper(char c)
    {
        return c >= 'a' && c <= 'z' ? char(c - 32) : c;
    }

    bool IsWordSeparator(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

}  // namespace

bool LineReader::Next(std::string& line)
{
    if (m_pos >= m_text.size())
        return false;
    const size_t lf = m_text.find('\n', m_pos);
    const size_t end = lf == std::string::npos ? m_text.size() : lf;
    if (end - m_pos > kLineLimit) {
        line = m_text.substr(m_pos, kLineLimit);
        m_pos += kLineLimit;
        return true;
    }
    line = m_text.substr(m_pos, end - m_pos);
    m_pos = lf == std::string::npos ? m_text.size() : lf + 1;
    if (lf != std::string::npos && !line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::optional<std::string> ReadTextFile(const std::string& path)
{
    std::optional<std::string> text = ReadWholeFile(path);
    if (text && text->compare(0, 3, "\xEF\xBB\xBF") == 0)
        text->erase(0, 3);
    return text;
}

bool HasLine(const std::string& text, const std::string& wanted)
{
    LineReader lines(text);
    std::string line;
    while (lines.Next(line)) {
        if (line == wanted)
            return true;
    }
    return false;
}

bool FileExists(const std::string& path)
{
    struct stat st { };
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

std::optional<KeyValue> SplitKeyValue(const std::string& line)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0)
        return std::nullopt;
    KeyValue kv;
    for (size_t i = 0; i < eq; ++i)
        kv.key += Upper(line[i]);
    kv.value = line.substr(eq + 1);
    return kv;
}

std::string TakeFirstWord(std::string& text)
{
    size_t start = 0;
    while (start < text.size() && IsWordSeparator(text[start]))
        ++start;
    size_t end = start;
    while (end < text.size() && !IsWordSeparator(text[end]))
        ++end;
    std::string word = text.substr(start, end - start);
    text.erase(0, end);
    return word;
}

}  // namespace dalvo
