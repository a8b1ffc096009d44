#pragma once
// A list of insurance funds in their stored order; it owns its funds. A
// document keeps two: the sickness and loss-of-earnings funds and the
// occupational pension (LPP) funds.
#include <memory>
#include <string>
#include <vector>

#include "duzazore/document/CAssurance.h"

class CChunkArchive;

class CAssuranceList {
public:
    CAssuranceList() = default;
    CAssuranceList(const CAssuranceList&) = delete;
    CAssuranceList& operator=(const CAssuranceList&) = delete;

    int GetCount() const { return int(m_funds.size()); }
    // The fund at a 0-based position, null outside the list.
    CAssurance* GetAt(int position) const;
    // Adds at the end and returns the fund.
    CAssurance* Append(std::unique_ptr<CAssurance> fund);
    // Takes the fund out of the list and hands it back (null when it is not
    // in the list).
    std::unique_ptr<CAssurance> Remove(const CAssurance* fund);
    void Clear() { m_funds.clear(); }

    // First fund named exactly so (case-sensitive); null when none.
    CAssurance* FindByName(const std::string& name) const;
    // First fund with that identifier, else the first with that name.
    CAssurance* FindByIdentOrName(const std::string& text) const;
    CAssurance* FindByOldNumber(int32_t number) const;

    // Replaces the funds by deep copies of the other list's.
    void Copy(const CAssuranceList& other);

    // Chunk "ASSL": the count, then one "CASS" chunk per fund.
    void Serialize(CChunkArchive& ar);

private:
    template <typename Match> CAssurance* FindFirst(Match match) const;

    std::vector<std::unique_ptr<CAssurance>> m_funds;
};
