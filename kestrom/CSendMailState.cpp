/*
 * Fills the correspondent list from numbered application strings and turns the selected line into
 * a correspondent index, or -1 while the first line is selected.
 */
#include "kestrom/CSendMailState.h"

#include <cstdlib>

#include "kestrom/CKestromApp.h"

namespace {

constexpr int kFirstCorrespondent = 1001;
constexpr int kLastCorrespondent = 1012;
constexpr int kFirstColour = 1028;

}  // namespace

void CSendMailState::Init()
{
    m_lines.clear();
    m_lines.push_back({KestromString(kTemplate * 100000 + kChoose), -1});
    for (int number = kFirstCorrespondent; number <= kLastCorrespondent; ++number) {
        const std::string entry = KestromString(number);
        const size_t bar = entry.find('|');
        // The index follows the string number, so skipped entries leave gaps: string 1003 gives 2
        // even when 1002 is empty.
        if (bar != std::string::npos && bar > 0)
            m_lines.push_back({entry.substr(0, bar), number - kFirstCorrespondent});
    }
    m_selection = 0;
}

void CSendMailState::Ok()
{
    if (m_selection >= 0 && size_t(m_selection) < m_lines.size())
        m_correspondent = m_lines[size_t(m_selection)].correspondent;
}

bool CSendMailState::SwatchColour(int line, uint32_t& rgb)
{
    if (line < 2)
        return false;
    const std::string text = KestromString(kFirstColour + line);
    char* end = nullptr;
    // The whole string must be hexadecimal; rgb is overwritten even when the answer is then false.
    rgb = static_cast<uint32_t>(std::strtoul(text.c_str(), &end, 16)) & 0xFFFFFF;
    return !text.empty() && end && *end == '\0';
}
