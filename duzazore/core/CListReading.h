#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class CChunkArchive;
class CRubrique;
class CRubriqueTable;

// What reading a list of value sets carries from one set to the next. A
// set's values name their items by identifier, in the order of the items'
// numbers, and the sets of a list mostly name the same items: the next
// identifier is first compared with the one that came after the last match
// in the set before, and looked up in the table only when it differs. The
// same identifier always names the same item while a list is read, since
// the table does not change meanwhile. It also tells how many value objects
// the set before held, to make room for as many at once.
class CListReading {
public:
    // slots: the size of a set's value array (the table's highest number
    // and one).
    explicit CListReading(size_t slots);

    // The item of the next value's identifier, null for one the table does
    // not know; without a list, for a set read on its own.
    static CRubrique* ReadItem(CChunkArchive& ar, const CRubriqueTable* table, CListReading* reading);
    // The set being read ends, holding that many value objects.
    void EndSet(size_t valueCount);
    // The value objects of the set read before.
    size_t Expected() const { return m_expected; }

private:
    struct Named {
        char ident[8];
        uint8_t length;  // kUnnamed for an identifier too long to keep
        CRubrique* item;
    };
    static constexpr uint8_t kUnnamed = 0xFF;

    static CRubrique* LookUp(CChunkArchive& ar, const CRubriqueTable* table, std::string_view& ident,
                             std::string& copy);
    CRubrique* Read(CChunkArchive& ar, const CRubriqueTable* table);
    void Follow(const CRubrique* item);

    std::vector<Named> m_before;
    std::vector<Named> m_current;
    // The place of each item (by number) in m_before; checked before use,
    // since places of older sets are not cleared.
    std::vector<uint32_t> m_placeOf;
    size_t m_next = 0;
    size_t m_expected = 0;
};
