#include "install/CInstallScript.h"

const std::vector<std::string>& CInstallScript::List(int section) const
{
    static const std::vector<std::string> none;
    const auto it = m_lists.find(section);
    return it == m_lists.end() ? none : it->second;
}

const std::string& CInstallScript::Value(int section) const
{
    static const std::string none;
    const auto it = m_values.find(section);
    return it == m_values.end() ? none : it->second;
}

void CInstallScript::SetFlag(int section, bool on)
{
    if (on)
        m_flags.insert(section);
    else
        m_flags.erase(section);
}

void CInstallScript::BeginReading()
{
    m_lists.clear();
    m_filed.clear();
    for (const SectionRow& row : SectionRows()) {
        const bool text = row.kind == SectionKind::Text || row.kind == SectionKind::TextKeepEmpty ||
                          row.kind == SectionKind::Joined;
        if (text)
            m_values.erase(row.store);
    }
    m_values.erase(kWwwLinkId);
    SetFlag(kDesktopIconOn, false);
}
