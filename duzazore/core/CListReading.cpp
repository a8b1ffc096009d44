#include "duzazore/core/CListReading.h"

#include <cstring>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"

namespace {

// How many names on the item is asked of the memory: the items are read by
// the ten thousand, long out of the cache.
constexpr size_t kItemsAhead = 4;

}  // namespace

CListReading::CListReading(size_t slots)
    : m_placeOf(slots, 0)
{
}

CRubrique* CListReading::ReadItem(CChunkArchive& ar, const CRubriqueTable* table, CListReading* reading)
{
    if (reading != nullptr)
        return reading->Read(ar, table);
    std::string_view ident;
    std::string copy;
    return LookUp(ar, table, ident, copy);
}

CRubrique* CListReading::LookUp(CChunkArchive& ar, const CRubriqueTable* table, std::string_view& ident,
                                std::string& copy)
{
    if (!ar.TakeStringInPiece(ident)) {
        ar.XferString(copy);
        ident = copy;
    }
    return table != nullptr && !ident.empty() ? table->FindById(ident) : nullptr;
}

CRubrique* CListReading::Read(CChunkArchive& ar, const CRubriqueTable* table)
{
    if (m_next + kItemsAhead < m_before.size()) {
        if (const CRubrique* ahead = m_before[m_next + kItemsAhead].item)
            ahead->PrefetchForValues();
    }
    if (m_next < m_before.size()) {
        const Named& expected = m_before[m_next];
        if (expected.length != kUnnamed &&
            ar.TakeStringIfSame(std::string_view(expected.ident, expected.length))) {
            m_current.push_back(expected);
            ++m_next;
            return expected.item;
        }
    }
    std::string_view ident;
    std::string copy;
    CRubrique* item = LookUp(ar, table, ident, copy);
    Named found{{}, kUnnamed, item};
    if (ident.size() <= sizeof found.ident) {
        std::memcpy(found.ident, ident.data(), ident.size());
        found.length = uint8_t(ident.size());
    }
    m_current.push_back(found);
    Follow(item);
    return item;
}

// After an identifier the set before did not have at this place: the next
// one is expected after the same item in the set before, when it had it.
void CListReading::Follow(const CRubrique* item)
{
    if (item == nullptr || item->GetNumero() >= m_placeOf.size())
        return;
    const uint32_t place = m_placeOf[item->GetNumero()];
    if (place < m_before.size() && m_before[place].item == item)
        m_next = place + 1;
}

void CListReading::EndSet(size_t valueCount)
{
    m_expected = valueCount;
    m_before.swap(m_current);
    m_current.clear();
    m_next = 0;
    for (size_t place = 0; place < m_before.size(); ++place) {
        const CRubrique* item = m_before[place].item;
        if (item != nullptr && item->GetNumero() < m_placeOf.size())
            m_placeOf[item->GetNumero()] = uint32_t(place);
    }
}
