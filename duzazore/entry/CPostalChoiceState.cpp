#include "duzazore/entry/CPostalChoiceState.h"

#include <algorithm>

#include "duzazore/core/TextUtil.h"

CPostalChoiceState::CPostalChoiceState(const std::string& entries)
{
    size_t start = 0;
    for (size_t end; (end = entries.find('\n', start)) != std::string::npos; start = end + 1)
        m_entries.push_back(entries.substr(start, end - start));
    if (start < entries.size())
        m_entries.push_back(entries.substr(start));
    std::sort(m_entries.begin(), m_entries.end(),
              [](const std::string& a, const std::string& b) { return CompareBytes(a, b) < 0; });
    if (!m_entries.empty())
        m_selected = 0;
}

bool CPostalChoiceState::OnOK()
{
    if (m_selected < 0 || m_selected >= int(m_entries.size()))
        return false;
    m_result = m_entries[size_t(m_selected)];
    return true;
}
