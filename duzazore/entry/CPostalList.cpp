#include "duzazore/entry/CPostalList.h"

#include <fstream>
#include <iterator>

#include "duzazore/core/TextUtil.h"
#include "platform/UiService.h"

namespace {

constexpr int kFieldCount = 7;

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

}  // namespace

CPostalList::CPostalList(std::string folder)
    : m_folder(std::move(folder))
{
}

int CPostalList::Load()
{
    if (!m_entries.empty())
        return 0;
    if (m_folder.empty())
        return 1;
    std::string path = m_folder;
    if (path.back() != '/')
        path += '/';
    std::ifstream file(path + kFileName, std::ios::binary);
    if (!file)
        return 1;
    platform::Ui().SetBusyCursor(true);
    ReadLines(std::string(std::istreambuf_iterator<char>(file), {}));
    platform::Ui().SetBusyCursor(false);
    return 0;
}

void CPostalList::ReadLines(const std::string& text)
{
    for (std::string& line : SplitLines(text)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > kMaxLine)
            line.resize(kMaxLine);
        std::string entry = EntryOfLine(line);
        if (!entry.empty())
            m_entries.push_back(std::move(entry));
    }
}

std::string CPostalList::EntryOfLine(const std::string& line)
{
    const std::vector<std::string> fields = SplitTabs(line);
    if (fields.size() != kFieldCount)
        return line;
    if (fields[1].compare(0, 2, "80") == 0)
        return {};
    const std::string& canton = fields[6];
    return fields[2] + "  " + canton.substr(canton.size() > 2 ? canton.size() - 2 : 0) + "  " + fields[5];
}

CPostalList::Choice CPostalList::SplitEntry(const std::string& entry)
{
    // "code  canton  town": the town starts at the 11th character after a
    // four-digit code.
    constexpr size_t kTownStart = 10;
    Choice choice;
    const size_t blank = entry.find(' ');
    choice.code = entry.substr(0, blank);
    if (blank != std::string::npos && blank + 2 < entry.size())
        choice.canton = entry.substr(blank + 2, 2);
    if (entry.size() > kTownStart)
        choice.town = entry.substr(kTownStart);
    return choice;
}

std::string CPostalList::Normalise(const std::string& text)
{
    std::string out = text;
    for (char& c : out) {
        switch (static_cast<unsigned char>(c)) {
        case 0xE0:
        case 0xE2:
        case 0xE4:
            c = 'a';
            break;
        case 0xE8:
        case 0xE9:
        case 0xEA:
        case 0xEB:
            c = 'e';
            break;
        case 0xEE:
        case 0xEF:
            c = 'i';
            break;
        case 0xF4:
        case 0xF6:
            c = 'o';
            break;
        case 0xF9:
        case 0xFB:
        case 0xFC:
            c = 'u';
            break;
        case '-':
            c = ' ';
            break;
        default:
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        }
    }
    return out;
}

bool CPostalList::StartLookup(const std::string& typed, std::string& out)
{
    out.clear();
    return typed.size() >= 2 && typed.size() <= 49 && Load() == 0;
}

int CPostalList::FindByCode(const std::string& typed, std::string& out)
{
    if (!StartLookup(typed, out))
        return 0;
    int count = 0;
    for (const std::string& entry : m_entries) {
        const size_t blank = entry.find(' ');
        if (blank != std::string::npos && entry.compare(0, blank, typed) == 0) {
            out += entry + '\n';
            ++count;
        }
    }
    return count;
}

int CPostalList::FindByTown(const std::string& typed, std::string& out)
{
    if (!StartLookup(typed, out))
        return 0;
    const std::string wanted = Normalise(typed);
    int count = 0;
    for (const std::string& entry : m_entries) {
        if (Normalise(entry).find(wanted) == std::string::npos)
            continue;
        if (++count > kMaxTownMatches) {
            out.clear();
            return 0;
        }
        out += entry + '\n';
    }
    return count;
}
