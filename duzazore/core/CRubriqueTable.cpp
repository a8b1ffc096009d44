/*
 * Owns the salary items as a singly linked list, whose order is the order of the items, and keeps
 * look-ups by number and by identifier beside it. Each change of the list goes with MapItem or
 * UnmapItem, which file an item under its current number and identifier; these must not change
 * while the item is mapped. The index of special fields is a snapshot that BuildSpecialIndex has
 * to renew. The enumerations resume from the caller's cursor and one program-wide position, so two
 * loops over the same enumeration cannot be interleaved. Loading, conversion of older documents,
 * name matching and labels build on these parts.
 */
#include "duzazore/core/CRubriqueTable.h"

#include <cstring>
#include <vector>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"

using namespace rub;

namespace {

// Position of the two field enumerations; program-wide, as callers run one
// enumeration of each sort at a time.
struct EnumState {
    int nextKindIndex = 0;     // GetNextField: index into kKinds
    int nextSubPos = 0;        // GetNextField: next position in kChooserOrder
    // Runs over 1, 2, 4 and 8 and is compared with m_genre; enumSubBit runs from 0x100 to 0x1000
    // and is tested against m_modes.
    uint32_t enumKindBit = 1;  // EnumRubriqueFields
    uint32_t enumSubBit = 0x100;
};

EnumState& Enumeration()
{
    static EnumState state;
    return state;
}

constexpr unsigned kStrModelSuffix = 102;        // " (modèle)"
constexpr unsigned kStrDeletedItem = 46107;      // "Rubrique supprimée"
constexpr unsigned kStrDeterminantPrefix = 216;  // "@Déterm:"
constexpr unsigned kStrQuantitePrefix = 217;     // "@Coef:"
constexpr unsigned kStrEValeurPrefix = 218;      // "@E.Déd:"
constexpr unsigned kStrEQuantitePrefix = 219;    // "@E.Coef:"

// The order here is the order in which GetNextField offers the kinds.
constexpr int kKinds[4] = {kDonnee, kIndemnite, kDeduction, kBase};
// Sub-field order of choosers: Déterminant, Quantité, Valeur, E.Quantité, E.Valeur.
constexpr int kChooserOrder[5] = {kDeterminant, kQuantite, kValeur, kEQuantite, kEValeur};

}  // namespace

CRubriqueTable::CRubriqueTable()
{
    // -1 marks a special number that no item has. Slot 0 stays unused, as special numbers start at
    // 1.
    m_specialIndex.fill(-1);
    m_byIdent.reserve(64);
}

CRubriqueTable::~CRubriqueTable()
{
    DeleteAll();
}

void CRubriqueTable::DeleteAll()
{
    // The head is read again in each round, so the loop ends only because every deletion moves it
    // on.
    while (m_head)
        delete m_head;  // the item's destructor unlinks it
}

uint64_t CRubriqueTable::IdentKey(std::string_view ident)
{
    // The characters from the lowest byte up; 0 for an identifier that no
    // look-up can find (empty, longer than 8 characters or holding a zero).
    if (ident.empty() || ident.size() > 8)
        return 0;
    // The unused upper bytes must be zero, so that equal identifiers always give equal keys. On a
    // little-endian machine "AB" becomes 0x4241.
    uint64_t key = 0;
    std::memcpy(&key, ident.data(), ident.size());
    // A zero byte among the characters copied (those above stay zero).
    const uint64_t used = ident.size() == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * ident.size())) - 1;
    // Subtracting 1 from each byte sets the top bit of a zero byte, and ~key leaves out bytes that
    // had that bit already. The mask ignores the padding: for "AB" it is 0xFFFF. A borrow may also
    // mark a byte next to a real zero, which does no harm since only the presence of a mark
    // counts.
    const uint64_t zeros = (key - 0x0101010101010101ull) & ~key & 0x8080808080808080ull & used;
    return zeros != 0 ? 0 : key;
}

void CRubriqueTable::MapItem(CRubrique* item)
{
    DropUpdateReach();
    if (item->m_numero == 0)
        return;
    // The table grows just to the highest number in use, with null in the gaps: item 300 needs 301
    // slots.
    if (item->m_numero >= m_byNumber.size())
        m_byNumber.resize(size_t(item->m_numero) + 1, nullptr);
    m_byNumber[item->m_numero] = item;
    if (const uint64_t key = IdentKey(item->m_ident)) {
        m_byIdent[key] = item;
        // FindById also remembers identifiers it did not find. Without this reset it would go on
        // answering null for the item just mapped. The empty entry has key 0, which no look-up
        // asks for.
        m_identHits[HitSlot(key)] = {};
    }
}

void CRubriqueTable::UnmapItem(CRubrique* item)
{
    DropUpdateReach();
    // Only entries that name this item: a damaged file may hold two items
    // under one key, and removing one must not drop the other's entry.
    if (item->m_numero < m_byNumber.size() && m_byNumber[item->m_numero] == item)
        m_byNumber[item->m_numero] = nullptr;
    // May be 0 for an identifier that cannot be looked up. MapItem stores nothing under 0, so the
    // search below then finds no entry.
    const uint64_t key = IdentKey(item->m_ident);
    // The remembered answer must go as well, or FindById could return an item that is no longer in
    // the table.
    m_identHits[HitSlot(key)] = {};
    auto i = m_byIdent.find(key);
    if (i != m_byIdent.end() && i->second == item)
        m_byIdent.erase(i);
}

void CRubriqueTable::Unlink(CRubrique* item)
{
    // p points to the link that leads to the item, so the first item is taken out in the same way
    // as one further down.
    for (CRubrique** p = &m_head; *p; p = &(*p)->m_next) {
        if (*p == item) {
            *p = item->m_next;
            break;
        }
    }
    item->m_next = nullptr;
}

void CRubriqueTable::Insert(CRubrique* item, const CRubrique* after)
{
    if (!item)
        return;
    // An item is in one table at a time. This also covers a move within this table: the item is
    // first taken out of its old place.
    if (item->m_table)
        item->m_table->Remove(item);
    // The item's number and identifier must be set by now, because it is filed under them.
    MapItem(item);
    item->m_table = this;
    if (!after) {
        item->m_next = m_head;
        m_head = item;
        return;
    }
    // Follows the walk to the last link, so an item whose predecessor is not in this list goes to
    // the end.
    CRubrique** link = &m_head;
    for (CRubrique* p = m_head; p; p = p->m_next) {
        if (p == after) {
            item->m_next = p->m_next;
            p->m_next = item;
            return;
        }
        link = &p->m_next;
    }
    item->m_next = nullptr;
    *link = item;
}

void CRubriqueTable::Append(CRubrique* item)
{
    if (!item)
        return;
    if (item->m_table)
        item->m_table->Remove(item);
    MapItem(item);
    item->m_table = this;
    item->m_next = nullptr;
    // Walks the whole list for each item added; Serialize keeps a tail pointer instead when it
    // loads many.
    CRubrique** link = &m_head;
    while (*link)
        link = &(*link)->m_next;
    *link = item;
}

void CRubriqueTable::Remove(CRubrique* item)
{
    // An item of another table is left alone. Removing does not delete: from here on the caller is
    // responsible for the item.
    if (!item || item->m_table != this)
        return;
    UnmapItem(item);
    Unlink(item);
    item->m_table = nullptr;
}

CRubrique* CRubriqueTable::FindSpecial(FieldId fieldId) const
{
    // The low byte is the special number. The index holds a whole field id, of which only the item
    // number is used here; GetSpecialField returns it with its sub-field.
    const int n = int(uint32_t(fieldId) & 0xFF);
    if (n < 1 || n > kSpecialCount || m_specialIndex[size_t(n)] == -1)
        return nullptr;
    return FindByNumber(FieldId(uint32_t(m_specialIndex[size_t(n)]) & kNumberMask));
}

CRubrique* CRubriqueTable::FindById(std::string_view text) const
{
    // Only the first 8 characters count, so a field reference with a sub-field digit behind the
    // identifier finds its item too.
    const uint64_t key = IdentKey(text.substr(0, 8));
    if (key == 0)
        return nullptr;
    // One remembered answer per slot, replaced when another key falls on it. A failed search is
    // kept as a null item, so asking again for an unknown identifier does not search the map.
    IdentHit& hit = m_identHits[HitSlot(key)];
    if (hit.key != key) {
        auto it = m_byIdent.find(key);
        hit = {key, it == m_byIdent.end() ? nullptr : it->second};
    }
    return hit.item;
}

CRubrique* CRubriqueTable::FindByRef(const std::string& ref, FieldId& fieldId) const
{
    // A text too short to hold an identifier leaves fieldId untouched, whereas an unknown
    // identifier sets it to 0.
    if (ref.size() < 8)
        return nullptr;
    CRubrique* item = FindById(ref);
    if (!item) {
        fieldId = 0;
        return nullptr;
    }
    uint32_t id = item->m_numero;
    if (ref.size() > 8)
        id += uint32_t(int(ref[8]) - '0') << 16;
    fieldId = FieldId(id);
    return item;
}

FieldId CRubriqueTable::FieldIdFromRef(std::string_view ref) const
{
    const CRubrique* item = FindById(ref);
    if (!item)
        return 0;
    uint32_t id = item->m_numero;
    // The ninth character is the sub-field digit and goes to bit 16 and up: item 5 with '3' gives
    // 0x30005. Without a digit there, the result is the bare item number.
    if (ref.size() > 8 && ref[8] >= '0' && ref[8] <= '9')
        id |= uint32_t(ref[8] - '0') << 16;
    return FieldId(id);
}

std::string CRubriqueTable::GetFieldRef(FieldId fieldId) const
{
    const CRubrique* item = FindByNumber(FieldId(NumberOf(fieldId)));
    return item != nullptr ? item->GetIdent(fieldId) : std::string();
}

uint16_t CRubriqueTable::GetFreeNumber() const
{
    // One flag for each 16-bit number. The search starts at 1, since 0 means unnumbered, and fills
    // gaps first: with 1, 2 and 4 taken it returns 3.
    std::vector<bool> taken(0x10000, false);
    for (const CRubrique* p = m_head; p; p = p->m_next)
        taken[p->m_numero] = true;
    for (uint32_t n = 1; n < 0x10000; ++n) {
        if (!taken[n])
            return uint16_t(n);
    }
    return 0;  // every number is taken
}

uint16_t CRubriqueTable::GetMaxNumber() const
{
    uint16_t max = 0;
    for (const CRubrique* p = m_head; p; p = p->m_next) {
        if (p->m_numero > max)
            max = p->m_numero;
    }
    return max;
}

void CRubriqueTable::BuildSpecialIndex()
{
    // Emptied first, so that specials whose items are gone do not keep an old field. If two items
    // have the same special number, the later one in the list wins.
    m_specialIndex.fill(-1);
    for (const CRubrique* p = m_head; p; p = p->m_next) {
        const int n = p->m_specialId;
        if (n < 1 || n > kSpecialCount)
            continue;
        int k = kValeur;
        if (n == 11 || n == 34 || n == 38)
            k = kDeterminant;
        else if (n == 42 || n == 44 || n == 50)
            k = kEValeur;
        // These two numbers are two sub-fields of one item, so an item that carries either of them
        // fills both slots.
        if (n == 12 || n == 48) {
            m_specialIndex[12] = MakeFieldId(p->m_numero, kDeterminant);
            m_specialIndex[48] = MakeFieldId(p->m_numero, kQuantite);
            continue;
        }
        m_specialIndex[size_t(n)] = MakeFieldId(p->m_numero, k);
    }
}

FieldId CRubriqueTable::GetSpecialField(int32_t n) const
{
    // Accepts the number with or without the kSpecialField flag. Out of range gives -1, the same
    // as a special number that no item has.
    n = int32_t(uint32_t(n) & ~kSpecialField);
    if (n < 1 || n > kSpecialCount)
        return -1;
    return m_specialIndex[size_t(n)];
}

void CRubriqueTable::ClearValueResetMarks()
{
    for (CRubrique* p = m_head; p; p = p->m_next) {
        // Only the lowest bit is the mark; the rest of the counter is kept, so 7 becomes 6.
        for (int32_t& counter : p->m_valueReset)
            counter &= ~1;
    }
    m_changeCount = 0;
    DropUpdateReach();
}

void CRubriqueTable::CopyFrom(const CRubriqueTable& other)
{
    // Copying a table to itself would delete the items before they are read.
    if (this == &other)
        return;
    DeleteAll();
    for (const CRubrique* p = other.m_head; p; p = p->m_next)
        new CRubrique(this, *p);  // appended and mapped by its constructor
}

void CRubriqueTable::MoveFrom(CRubriqueTable& other)
{
    if (this == &other)
        return;
    DeleteAll();
    // Append takes the item out of the other table first, so its head moves on and the loop ends.
    // The order of the items is kept.
    while (other.m_head)
        Append(other.m_head);
}

void CRubriqueTable::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("FDEF", 2);
    const int version = ar.GetChunkVersion();
    int32_t count = 0;
    if (ar.IsStoring()) {
        for (const CRubrique* p = m_head; p; p = p->m_next)
            ++count;
        ar.XferIntAsShort(count);
        for (CRubrique* p = m_head; p; p = p->m_next)
            p->Serialize(ar);
    } else {
        ar.XferIntAsShort(count);
        DeleteAll();
        CRubrique* tail = nullptr;
        // Ends early on an archive error; the items linked before it stay in the table.
        for (int32_t i = 0; i < count && ar.GetError() == 0; ++i) {
            // Created without a table, so it can be read first and is linked and mapped by hand
            // below.
            auto* item = new CRubrique(nullptr, 0);
            item->Serialize(ar);
            if (item->m_numero == 0) {
                // No item is numbered 0: the stream holds fewer items than
                // its count says.
                delete item;
                break;
            }
            item->m_table = this;
            (tail ? tail->m_next : m_head) = item;
            tail = item;
            // Mapped only after reading, when the number and identifier are known.
            MapItem(item);
        }
        if (version < 2) {
            // Items of the model were numbered from 0x4000 on: they get the
            // free numbers, in list order.
            for (CRubrique* p = m_head; p; p = p->m_next) {
                if (!(p->m_numero & 0x4000))
                    continue;
                // Has to come before the new number is set, because the old entry is found through
                // the number the item still has. With items 1, 2 and 0x4001, the last one becomes
                // 3.
                UnmapItem(p);
                p->m_numero = GetFreeNumber();
                MapItem(p);
            }
        }
    }
    ar.EndChunk();
}

void CRubriqueTable::ToggleDeductionSigns(int documentVersion)
{
    if (documentVersion >= 8)
        return;
    // The conversion finds the items through the upgrade table: this one,
    // unless the document being read registered its own.
    CRubriqueTable* const registered = CCalcul::GetUpgradeTable();
    if (!registered)
        CCalcul::SetUpgradeTable(this);
    for (CRubrique* p = m_head; p; p = p->m_next) {
        for (int k = kValeur; k <= kReouvEmployeur; ++k) {
            CCalcul* calcul = nullptr;
            p->GetCalcul(MakeFieldId(p->m_numero, k), calcul);
            // Up to kObligatoire a calculation is converted even if empty, after that only when
            // filled. The pointer is tested, not the result of GetCalcul, and is null for codes
            // without a calculation.
            if (calcul && (k <= kObligatoire || !calcul->IsEmpty()))
                calcul->ToggleDeductionSign();
        }
    }
    // Undone only if it was set here, so a table registered by the document stays in force.
    if (!registered)
        CCalcul::SetUpgradeTable(nullptr);
}

// ---- field enumerations

void CRubriqueTable::ResetEnumerations()
{
    Enumeration() = EnumState{};
}

bool CRubriqueTable::PassesFilter(const CRubrique* item, int k, int kindForRule, int kindForType,
                                  uint32_t filter) const
{
    // For data items and bases only Valeur and E.Valeur can pass, each with a filter bit of its
    // own. Other kinds need the bit of the sub-field and at least one mode bit in common with the
    // filter.
    if (kindForRule == kDonnee || kindForRule == kBase) {
        if (k == kValeur) {
            if (!(filter & 0x2000))
                return false;
        } else if (k == kEValeur) {
            if (!(filter & 0x20000))
                return false;
        } else {
            return false;
        }
    } else {
        if (!(filter & UsedBitOf(k)) || !(filter & item->m_modes))
            return false;
    }
    // With none of the five low bits set, the filter does not restrict the type.
    if (filter & 0x1F) {
        // The type of the field: a data item's own; for the other kinds a
        // number, except that a Déterminant may be a date or yes/no.
        uint32_t t = item->m_modes & 0xFF;
        if (kindForType != kDonnee) {
            // Outside data items only a determinant keeps the bits 0x4 and 0x8. For a deduction
            // with bit 0x4, the determinant passes a 0x4 filter, while its Valeur counts as a
            // number and needs 0x1 or 0x10.
            t &= ~0x3u;
            if (k != kDeterminant) {
                t &= ~0xCu;
                t |= 0x1;
            }
        }
        // The first type bit found decides alone, in the order 0x2, 0x4, 0x8. A field with none of
        // them is a number.
        if (t & 0x2)
            return (filter & 0x2) != 0;
        if (t & 0x4)
            return (filter & 0x4) != 0;
        if (t & 0x8)
            return (filter & 0x8) != 0;
        return (filter & (0x1 | 0x10)) != 0;
    }
    return true;
}

int CRubriqueTable::GetNextField(CRubrique*& cursor, FieldId& fieldId, int kindMask, uint32_t filter) const
{
    EnumState& st = Enumeration();
    CRubrique* item = cursor;
    // A null cursor starts from the beginning. Otherwise the search goes on in the cursor's item
    // at the stored position, so the caller must pass the cursor back unchanged, with the same
    // masks, and keep the item alive.
    if (!item) {
        st.nextKindIndex = 0;
        st.nextSubPos = 0;
        item = m_head;
    }
    int subPos = st.nextSubPos;
    // Every further kind begins again at the head of the list and the first sub-field; only the
    // first round starts from the resumed place.
    for (int kindIndex = st.nextKindIndex; kindIndex < 4; ++kindIndex, item = m_head, subPos = 0) {
        const int kind = kKinds[kindIndex];
        if (!(kind & kindMask))
            continue;
        for (; item; item = item->m_next, subPos = 0) {
            if (item->m_genre != kind || item->IsSeparator())
                continue;
            for (; subPos < 5; ++subPos) {
                const int k = kChooserOrder[subPos];
                if (!item->IsUsed(k))
                    continue;
                // Under a filter that asks for dates, an item marked as pseudo-date passes with
                // all its used sub-fields, without the other tests.
                const bool pseudoDate = (item->m_modes & kModePseudoDate) && (filter & 0x4);
                if (!pseudoDate && !PassesFilter(item, k, kind, kind, filter))
                    continue;
                fieldId = MakeFieldId(item->m_numero, k);
                cursor = item;
                st.nextKindIndex = kindIndex;
                // One further, so the next call does not return the same field. After the last
                // sub-field this is 5, which skips the inner loop and leads to the next item.
                st.nextSubPos = subPos + 1;
                return 1;
            }
        }
    }
    cursor = nullptr;
    st.nextKindIndex = 0;
    st.nextSubPos = 0;
    return 0;
}

void CRubriqueTable::GetRecentFields(int count, FieldId* fieldIds, int kindMask, uint32_t filter,
                                     uint16_t preferred) const
{
    if (count <= 0 || !fieldIds)
        return;
    std::vector<int32_t> scores(size_t(count), 0);
    for (int i = 0; i < count; ++i)
        fieldIds[i] = 0;
    // A mask of several kinds is no single kind, so it follows the rules of an indemnity; the type
    // test still gets the mask itself.
    const int kindForRule = (kindMask == kDonnee || kindMask == kBase) ? kindMask : kIndemnite;
    for (const CRubrique* item = m_head; item; item = item->m_next) {
        const bool isPreferred = item->m_numero == preferred;
        // The preferred item is taken whatever its kind, and further down whatever the filter.
        // Separators and unused sub-fields are left out even for it.
        if (!(item->m_genre & kindMask) && !isPreferred)
            continue;
        if (item->IsSeparator())
            continue;
        for (int k : kChooserOrder) {
            if (!item->IsUsed(k))
                continue;
            const bool pseudoDate = (item->m_modes & kModePseudoDate) && (filter & 0x4);
            if (!pseudoDate && !isPreferred && !PassesFilter(item, k, kindForRule, kindMask, filter))
                continue;
            FieldId candId = MakeFieldId(item->m_numero, k);
            // Higher than any score GetUseScore can return, so the preferred item's fields come
            // first.
            int32_t candScore = isPreferred ? 0x70000000 : item->GetUseScore(k);
            if (candScore <= 0)
                continue;
            for (int i = 0; i < count; ++i) {
                // A better candidate takes the place and the one it pushes out goes on down the
                // list: 7 offered to 9, 5, 0 gives 9, 7, 5. Equal scores do not swap, so the field
                // found first stays ahead.
                if (scores[size_t(i)] < candScore) {
                    std::swap(scores[size_t(i)], candScore);
                    std::swap(fieldIds[i], candId);
                }
            }
        }
    }
}

int CRubriqueTable::EnumRubriqueFields(CRubrique*& cursor, FieldId& fieldId, int kindMask,
                                       uint32_t subMask) const
{
    EnumState& st = Enumeration();
    CRubrique* item = cursor;
    if (!item) {
        st.enumKindBit = 1;
        st.enumSubBit = 0x100;
        item = m_head;
    } else {
        // Goes on with the bit after the one returned last. Past 0x1000 the inner loop is skipped
        // and the next item follows.
        st.enumSubBit <<= 1;
    }
    for (; st.enumKindBit <= 8; st.enumKindBit <<= 1, item = m_head, st.enumSubBit = 0x100) {
        if (!(st.enumKindBit & uint32_t(kindMask)))
            continue;
        for (; item; item = item->m_next, st.enumSubBit = 0x100) {
            if (uint32_t(item->m_genre) != st.enumKindBit)
                continue;
            for (; st.enumSubBit <= 0x1000; st.enumSubBit <<= 1) {
                if ((item->m_modes & st.enumSubBit) && (subMask & st.enumSubBit)) {
                    // The sub-field code is the place of the bit, counted from 1 at 0x100: 0x400
                    // gives 3.
                    int k = 1;
                    for (uint32_t b = 0x100; b < st.enumSubBit; b <<= 1)
                        ++k;
                    fieldId = MakeFieldId(item->m_numero, k);
                    cursor = item;
                    return 1;
                }
            }
        }
    }
    cursor = nullptr;
    return 0;
}

std::vector<std::pair<std::string, FieldId>> CRubriqueTable::BuildFieldList(bool tabSeparated,
                                                                            bool dataOnly) const
{
    std::vector<std::pair<std::string, FieldId>> entries;
    // Data items are listed with their first sub-field only, the other list with all five
    // sub-field bits of indemnities and deductions.
    const int kindMask = dataOnly ? kDonnee : (kIndemnite | kDeduction);
    const uint32_t subMask = dataOnly ? 0x100 : 0x1F00;
    CRubrique* cursor = nullptr;
    FieldId fieldId = 0;
    // Uses the shared enumeration position, so this must not be called from inside another
    // EnumRubriqueFields loop.
    while (EnumRubriqueFields(cursor, fieldId, kindMask, subMask)) {
        const std::string num = cursor->GetFieldNum(SubFieldOf(fieldId));
        const std::string name = cursor->GetName(FieldId(uint32_t(fieldId) | kNameWithPrefix));
        // The tab stays even if the number is empty, so the name is always in the second column;
        // the plain form drops the blank instead.
        std::string text;
        if (tabSeparated)
            text = num + '\t' + name;
        else
            text = num.empty() ? name : num + ' ' + name;
        entries.emplace_back(std::move(text), fieldId);
    }
    return entries;
}

// ---- names

CRubrique* CRubriqueTable::MatchNameAt(const char* text, int& pos, FieldId& fieldId) const
{
    // A position at the very end is allowed and points to the closing zero; beyond it the text
    // must not be read.
    if (!text || pos < 0 || size_t(pos) > std::strlen(text))
        return nullptr;
    CRubrique* best = nullptr;
    int bestLength = 0;
    FieldId bestId = 0;
    for (CRubrique* p = m_head; p; p = p->m_next) {
        FieldId id = 0;
        const int length = p->MatchPrefix(text + pos, id);
        // The longest match wins, so in "Prime 13 * 2" an item named "Prime 13" is preferred to
        // one named "Prime". On equal length the first in the list stays. Without a match, pos and
        // fieldId are unchanged.
        if (length > bestLength) {
            best = p;
            bestLength = length;
            bestId = id;
        }
    }
    if (best) {
        pos += bestLength;
        fieldId = bestId;
    }
    return best;
}

bool CRubriqueTable::NameUsedElsewhere(const CLangStr& names, int32_t selector, const CRubrique* except) const
{
    for (const CRubrique* p = m_head; p; p = p->m_next) {
        if (p == except)
            continue;
        // Every language slot is checked by itself; empty ones are skipped so that missing
        // translations do not count as equal names.
        for (int lang = 0; lang < CLangStr::kSlots; ++lang) {
            const std::string name = names.GetText(0, lang, false);
            if (!name.empty() && p->FindFieldName(selector, name) >= 0)
                return true;
        }
    }
    return false;
}

void CRubriqueTable::MarkClashingModelNames(CRubrique* newItem)
{
    if (!newItem || newItem->IsSeparator())
        return;
    for (const CRubrique* other = m_head; other; other = other->m_next) {
        if (other == newItem || other->IsSeparator())
            continue;
        for (int lang = 0; lang < 4; ++lang) {
            const std::string name = newItem->GetName(MakeFieldId(0, kValeur), lang);
            if (name.empty())
                continue;
            for (int k = kValeur; k <= kEValeur; ++k) {
                // The selector joins the other item's kind in the low bits with the sub-field from
                // bit 16 on.
                if (other->FindFieldName(other->m_genre | (k << 16), name) < 0)
                    continue;
                // The four names are taken before any is changed, so that a
                // slot that shows another language's name gets one suffix.
                std::string names[4];
                for (int l = 0; l < 4; ++l)
                    names[l] = newItem->GetName(MakeFieldId(0, k), l);
                for (int l = 0; l < 4; ++l) {
                    if (names[l].empty())
                        continue;
                    // Switches to the slot's own language, so that LangString returns the suffix
                    // in that language; the LangPop below must follow each push.
                    LangPush(l, true);
                    newItem->SetName(MakeFieldId(0, k), names[l] + LangString(kStrModelSuffix), l);
                    LangPop(-1);
                }
                // Ends at the first clash, so the new item gets the suffix on one sub-field and
                // not again for each further clash.
                return;
            }
        }
    }
}

int CRubriqueTable::GetRefLabel(const std::string& ref, std::string& label) const
{
    FieldId fieldId = 0;
    if (const CRubrique* item = FindByRef(ref, fieldId)) {
        label = item->GetName(fieldId);
        return 1;
    }
    if (ref.size() == 2) {
        // A reference standing for all items of a kind: kind byte, sub-field byte.
        const int kind = static_cast<unsigned char>(ref[0]);
        const int k = static_cast<unsigned char>(ref[1]);
        // The label of E.Valeur is the same for all kinds, so the kind byte is not used.
        if (k == kEValeur) {
            label = LangString(kStrEValeurPrefix) + " * ";
            return 1;
        }
        label = CRubrique::KindPrefix(kind) + " * ";
        unsigned sub = 0;
        if (k == kDeterminant)
            sub = kStrDeterminantPrefix;
        else if (k == kQuantite)
            sub = kStrQuantitePrefix;
        else if (k == kEQuantite)
            sub = kStrEQuantitePrefix;
        // The sub-field text brings its own '@' and takes the place of the first character of the
        // kind prefix. For Valeur sub stays 0 and the kind prefix is used alone.
        if (sub)
            label = LangString(sub) + label.substr(1);
        return 1;
    }
    label = LangString(kStrDeletedItem) + " (" + ref + ")";
    return 0;
}

void CRubriqueTable::EmptyLanguages(bool italian, bool english)
{
    // Slot 3 holds the Italian names and slot 2 the English ones. Only these names are emptied;
    // the items stay in the table.
    for (CRubrique* item = m_head; item != nullptr; item = item->m_next) {
        if (italian)
            item->EmptyFieldNames(3);
        if (english)
            item->EmptyFieldNames(2);
    }
}
