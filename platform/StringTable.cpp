#include "platform/StringTable.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/Cp1252.h"
#include "platform/SpecialFolders.h"

namespace platform {

namespace {

    std::string Unescape(const std::string& s)
    {
        std::string out;
        out.reserve(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\\' && i + 1 < s.size()) {
                const char next = s[i + 1];
                if (next == 'n') {
                    out += '\n';
                    ++i;
                    continue;
                }
                if (next == 'r') {
                    out += '\r';
                    ++i;
                    continue;
                }
                if (next == 't') {
                    out += '\t';
                    ++i;
                    continue;
                }
                if (next == '\\') {
                    out += '\\';
                    ++i;
                    continue;
                }
            }
            out += s[i];  // any other backslash stands for itself
        }
        return out;
    }

    std::map<int, std::string> ParseTable(const std::string& utf8)
    {
        std::map<int, std::string> texts;
        std::istringstream in(utf8);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] == '#')
                continue;
            const size_t tab = line.find('\t');
            if (tab == std::string::npos || tab == 0 || tab > 9)
                continue;  // numbers up to 9 digits
            bool digits = true;
            for (size_t i = 0; i < tab; ++i)
                digits = digits && std::isdigit(static_cast<unsigned char>(line[i]));
            if (!digits)
                continue;
            const int number = std::stoi(line.substr(0, tab));
            texts[number] = Utf8ToCp1252(Unescape(line.substr(tab + 1)));
        }
        return texts;
    }

}  // namespace

std::string StringTable::PathFor(const std::string& deliverable, char language)
{
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(language)));
    return ProgramFolder() + "/resources/" + deliverable + "/strings-" + letter + ".txt";
}

bool StringTable::Load(const std::string& deliverable, char language, const std::string* expectedVersion)
{
    if (!LoadFile(PathFor(deliverable, language), expectedVersion))
        return false;
    m_language = static_cast<char>(std::toupper(static_cast<unsigned char>(language)));
    return true;
}

bool StringTable::LoadFile(const std::string& path, const std::string* expectedVersion)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return false;
    std::map<int, std::string> texts = ParseTable(content.str());
    if (expectedVersion) {
        const auto it = texts.find(101);
        if (it == texts.end() || it->second != *expectedVersion)
            return false;
    }
    m_texts = std::move(texts);
    m_language = 0;
    return true;
}

void StringTable::Parse(const std::string& utf8)
{
    m_texts = ParseTable(utf8);
    m_language = 0;
}

std::string StringTable::Get(int number) const
{
    const auto it = m_texts.find(number);
    return it == m_texts.end() ? std::string() : it->second;
}

}  // namespace platform
