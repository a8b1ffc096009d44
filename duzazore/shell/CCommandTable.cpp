#include "duzazore/shell/CCommandTable.h"

#include "duzazore/shell/CCmdUI.h"

bool CCommandTable::HandlesCommand(int id) const
{
    const auto it = m_entries.find(id);
    return it != m_entries.end() && it->second.run != nullptr;
}

void CCommandTable::OnCommand(int id)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end() || !it->second.run || (it->second.enabled && !it->second.enabled()))
        return;
    // The entry may be replaced while it runs (a language switch rebuilds).
    const auto run = it->second.run;
    run();
}

bool CCommandTable::OnUpdateCommand(CCmdUI& ui)
{
    const auto it = m_entries.find(ui.Id());
    if (it == m_entries.end() || !it->second.run)
        return false;
    ui.Enable(!it->second.enabled || it->second.enabled());
    ui.SetCheck(it->second.checked && it->second.checked() ? 1 : 0);
    if (it->second.text)
        ui.SetText(it->second.text());
    return true;
}
