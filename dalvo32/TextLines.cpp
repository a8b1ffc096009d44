#include "dalvo32/TextLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "dalvo32/Paths.h"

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
    std::string_view view;
    if (!Next(view))
        return false;
    // Assigned, not made anew: the line's buffer serves every line.
    line.assign(view);
    return true;
}

bool LineReader::Next(std::string_view& line)
{
    if (m_pos >= m_text.size())
        return false;
    const size_t lf = m_text.find('\n', m_pos);
    const size_t end = lf == std::string::npos ? m_text.size() : lf;
    if (end - m_pos > kLineLimit) {
        line = std::string_view(m_text).substr(m_pos, kLineLimit);
        m_pos += kLineLimit;
        return true;
    }
    line = std::string_view(m_text).substr(m_pos, end - m_pos);
    m_pos = lf == std::string::npos ? m_text.size() : lf + 1;
    if (lf != std::string::npos && !line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    // Read straight into the text, sized once from the file's size.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st { };
    std::string text;
    bool read = true;
    if (fstat(fd, &st) == 0 && st.st_size > 0)
        text.resize(size_t(st.st_size));
    size_t have = 0;
    while (read) {
        if (have == text.size())
            text.resize(std::max<size_t>(4096, text.size() * 2));
        const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            read = n == 0;
            break;
        }
        have += size_t(n);
    }
    close(fd);
    if (!read)
        return std::nullopt;
    text.resize(have);
    return text;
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
    // A path of another system names no file here, even where the current
    // folder holds a name of its text.
    struct stat st { };
    return !path.empty() && !ForeignPath(path) && stat(path.c_str(), &st) == 0;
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
