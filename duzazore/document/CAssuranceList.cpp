/*
 * Owns the funds and hands out plain pointers to them. Each fund is allocated separately, so a
 * pointer survives additions and the removal of other funds, but not Copy or loading, which
 * replace every record. Searches compare exactly, case included, and return the first match in
 * list order or null.
 */
#include "duzazore/document/CAssuranceList.h"

#include <algorithm>

#include "duzazore/core/CChunkArchive.h"

CAssurance* CAssuranceList::GetAt(int position) const
{
    return position >= 0 && position < GetCount() ? m_funds[size_t(position)].get() : nullptr;
}

CAssurance* CAssuranceList::Append(std::unique_ptr<CAssurance> fund)
{
    m_funds.push_back(std::move(fund));
    return m_funds.back().get();
}

// Matches by address, not by name. The caller receives ownership; dropping the result deletes the
// fund.
std::unique_ptr<CAssurance> CAssuranceList::Remove(const CAssurance* fund)
{
    const auto it =
        std::find_if(m_funds.begin(), m_funds.end(), [fund](const auto& f) { return f.get() == fund; });
    if (it == m_funds.end())
        return nullptr;
    std::unique_ptr<CAssurance> taken = std::move(*it);
    m_funds.erase(it);
    return taken;
}

template <typename Match> CAssurance* CAssuranceList::FindFirst(Match match) const
{
    const auto it = std::find_if(m_funds.begin(), m_funds.end(), [&](const auto& f) { return match(*f); });
    return it == m_funds.end() ? nullptr : it->get();
}

CAssurance* CAssuranceList::FindByName(const std::string& name) const
{
    return FindFirst([&](const CAssurance& f) { return f.GetName() == name; });
}

CAssurance* CAssuranceList::FindByIdentOrName(const std::string& text) const
{
    // An identifier match anywhere in the list wins over a name match, even one nearer the front.
    CAssurance* fund = FindFirst([&](const CAssurance& f) { return f.GetIdent() == text; });
    return fund ? fund : FindByName(text);
}

CAssurance* CAssuranceList::FindByOldNumber(int32_t number) const
{
    return FindFirst([&](const CAssurance& f) { return f.GetOldNumber() == number; });
}

void CAssuranceList::Copy(const CAssuranceList& other)
{
    // Clearing the list would destroy the source if both were the same.
    if (&other == this)
        return;
    m_funds.clear();
    for (const auto& fund : other.m_funds)
        Append(std::make_unique<CAssurance>())->CopyFrom(*fund);
}

void CAssuranceList::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("ASSL", 1);
    int32_t count = GetCount();
    ar.XferIntAsShort(count);
    if (ar.IsStoring()) {
        for (const auto& fund : m_funds)
            fund->Serialize(ar);
    } else {
        m_funds.clear();
        // A damaged stream stops the list where the damage starts.
        if (ar.Check(count >= 0)) {
            // The record in which an error arises stays in the list, since it is appended before
            // it is read. A negative count leaves the list empty.
            for (int i = 0; i < count && ar.GetError() == 0; ++i)
                Append(std::make_unique<CAssurance>())->Serialize(ar);
        }
    }
    ar.EndChunk();
}
