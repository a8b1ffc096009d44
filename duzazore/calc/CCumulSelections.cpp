// What the CUMUL filters select, kept while a scope asks for it.
#include "duzazore/calc/CCumulSelections.h"

CCumulSelections& CCumulSelections::Instance()
{
    static CCumulSelections selections;
    return selections;
}

void CCumulSelections::Release()
{
    if (m_kept > 0 && --m_kept == 0)
        m_selections.clear();
}

const CCumulSelections::Selection* CCumulSelections::Find(const std::string& key) const
{
    const auto found = m_selections.find(key);
    return found != m_selections.end() ? &found->second : nullptr;
}

const CCumulSelections::Selection& CCumulSelections::Remember(const std::string& key, Selection selection)
{
    return m_selections.insert_or_assign(key, std::move(selection)).first->second;
}
