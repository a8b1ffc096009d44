/*
 * Holds the values of one owner (a company, a group or an employee) in an array indexed by item
 * number, and answers reads and writes on them by field id. A read resolves the id, tries the
 * special and computed-on-read answers, then the set's own stored value, and, where the mode
 * allows it, climbs to the parent set: employee to group, group to company. A typed write makes
 * the value object if needed and then invalidates the period. Sets also form lists that own their
 * members through m_next, and each may own a chain of backups through m_backup. A set has to be
 * attached to its group before its scope and parent read as an employee's.
 */
#include "duzazore/core/CValueSet.h"

#include <algorithm>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/CValueSetHost.h"
#include "duzazore/core/ListChoice.h"
#include "duzazore/core/Prefetch.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/TextUtil.h"

namespace {

using namespace rub;

// Texts by number.
constexpr unsigned kStrFirstLanguage = 20;  // "Français", then the other languages
constexpr unsigned kStrUngrouped = 640;     // "(non groupé)"

// The language of an employee who has none of his own: the document's, the
// program's where the document has none.
Fract64 LanguageOfDocument(CValueSetHost* host)
{
    const CCalcDocument* doc = host != nullptr ? host->AsCalcDocument() : nullptr;
    const int language = doc != nullptr ? doc->GetLanguageIndex() : -1;
    return Fract64(language >= 0 ? language : LangGetCurrent());
}

// Special fields whose value belongs to every owner, whatever the item's scope.
bool IgnoresScope(int special)
{
    // These bypass the scope mask in GetValue, so a set reads its own group reference even when
    // the item's modes do not name its scope.
    return special == kSpecialGroupRef || special == kSpecialGroupName || special == kSpecialUniqueNumber ||
           (special >= 30 && special <= 33);
}

// A backup chain read from a file is never deeper than this.
constexpr int kMaxBackupDepth = 64;

}  // namespace

CValueSet::CValueSet(CRubriqueTable* table, CValueSetHost* document, CValueSet* company)
    : m_table(table)
    , m_company(company)
    , m_document(document)
{
}

// The members start empty because CopyFrom fills them all. The copy belongs to no list, since
// m_next is not copied, while the backup chain is copied in depth: each backup is built through
// this same constructor.
CValueSet::CValueSet(const CValueSet& source)
    : m_table(nullptr)
    , m_company(nullptr)
    , m_document(nullptr)
{
    CopyFrom(source, false);
}

CValueSet::~CValueSet()
{
    // The rest of the list is deleted one set after the other, so that a long
    // list does not nest destructor calls.
    std::unique_ptr<CValueSet> rest = std::move(m_next);
    // The move takes the link out of a set before that set is deleted, so its own destructor finds
    // m_next empty and goes no deeper.
    while (rest)
        rest = std::move(rest->m_next);
}

// Only ever grows the array: values beyond the table's highest number keep their slots.
void CValueSet::SizeForTable()
{
    const size_t size = SlotsFor(m_table);
    if (m_values.size() < size)
        m_values.resize(size);
}

// Copies the bindings, the salary markers and the values, but not the place in a list: m_next
// stays as it is. Copying a set onto itself returns at once, as the clear below would otherwise
// destroy the source.
void CValueSet::CopyFrom(const CValueSet& source, bool inputsOnly)
{
    if (&source == this)
        return;
    m_table = source.m_table;
    m_company = source.m_company;
    m_group = source.m_group;
    m_document = source.m_document;
    m_salary = source.m_salary;
    m_values.clear();
    SizeForTable();
    // The source may hold numbers above the table's highest, because GetRubValue and the reading
    // grow the array on demand. The loop below writes by index and needs those slots.
    if (m_values.size() < source.m_values.size())
        m_values.resize(source.m_values.size());
    for (size_t i = 0; i < source.m_values.size(); ++i) {
        const CRubValue* from = source.m_values[i].get();
        if (from == nullptr)
            continue;
        // The object comes from this set's own pool and refers to the same item as the source's.
        // It is made even with inputsOnly, when perhaps little is copied into it.
        m_values[i] = m_pool.Make(from->GetRubrique());
        m_values[i]->CopyFrom(*from, inputsOnly);
    }
    if (source.m_backup)
        m_backup = std::make_unique<CValueSet>(*source.m_backup);
}

// The table serves only to size the empty array; m_table is left alone. With a null table the
// array is emptied, and GetRubValue sizes it again at the next access.
void CValueSet::Clear(CRubriqueTable* table)
{
    m_values.clear();
    if (table != nullptr)
        m_values.resize(SlotsFor(table));
    else
        m_values.shrink_to_fit();
}

// Finds the object by item number alone, so every sub-field of an item leads to the same one. Even
// with create the result can be null: number 0 is not looked up, and a number the table does not
// know has no item to build on. A caller that passes the item spares the lookup.
CRubValue* CValueSet::GetRubValue(FieldId fieldId, bool create, CRubrique* item)
{
    const size_t number = NumberOf(fieldId);
    if (m_values.empty())
        SizeForTable();
    if (number >= m_values.size()) {
        if (!create)
            return nullptr;
        // The table may have gained items since the array was sized. With 501 slots and number
        // 700, the array first grows to the table's present size, and to 701 only if that is still
        // too short.
        SizeForTable();
        if (number >= m_values.size())
            m_values.resize(number + 1);
    }
    CRubValuePool::Ptr& entry = m_values[number];
    if (!entry && create) {
        if (item == nullptr && m_table != nullptr && number != 0)
            item = m_table->FindByNumber(FieldId(number));
        if (item != nullptr)
            entry = m_pool.Make(item);
    }
    return entry.get();
}

const CRubValue* CValueSet::GetRubValue(FieldId fieldId) const
{
    const size_t number = NumberOf(fieldId);
    return number < m_values.size() ? m_values[number].get() : nullptr;
}

// Overwrites only where both sets already hold an object; nothing is created, and items present on
// one side only are left out.
void CValueSet::CopyInputsFrom(const CValueSet& source)
{
    const size_t n = std::min(m_values.size(), source.m_values.size());
    for (size_t i = 0; i < n; ++i) {
        if (m_values[i] && source.m_values[i])
            m_values[i]->CopyFrom(*source.m_values[i], true);
    }
}

// ---- lists

CValueSet* CValueSet::LinkInto(CValueSet*& head, bool atEnd)
{
    if (atEnd && head != nullptr) {
        CValueSet* last = head;
        while (last->m_next)
            last = last->m_next.get();
        m_next.reset();
        last->m_next.reset(this);
        return last;
    }
    CValueSet* former = head;
    m_next.reset(head);
    head = this;
    return former;
}

// Takes the set out without deleting it: the caller owns it afterwards, and its own link is empty.
void CValueSet::UnlinkFrom(CValueSet*& head)
{
    if (head == this) {
        head = m_next.release();
        return;
    }
    for (CValueSet* set = head; set != nullptr; set = set->m_next.get()) {
        if (set->m_next.get() == this) {
            // The caller takes this set over from the list.
            (void)set->m_next.release();
            // This set was released from its predecessor just above; assigning over a link that
            // still held it would have deleted it here.
            set->m_next = std::move(m_next);
            return;
        }
    }
    // Not in this list: the link goes, what followed is not this list's to delete.
    (void)m_next.release();
}

// Deletes the chosen sets and keeps the others in their order. The list is taken apart while it is
// walked: head is null at the start and a set is cut from its successors before the predicate sees
// it, so the predicate must not look at the list itself. Returns the number deleted.
int CValueSet::RemoveFromList(CValueSet*& head, const std::function<bool(const CValueSet&)>& chosen)
{
    int removed = 0;
    std::unique_ptr<CValueSet> rest(head);
    head = nullptr;
    CValueSet* last = nullptr;
    while (rest) {
        std::unique_ptr<CValueSet> set = std::move(rest);
        rest = std::move(set->m_next);
        if (chosen(*set)) {
            ++removed;
            // The local pointer still owns the set, so leaving the loop body deletes it.
            continue;
        }
        CValueSet* kept = set.release();
        if (last != nullptr)
            last->m_next.reset(kept);
        else
            head = kept;
        last = kept;
    }
    return removed;
}

// An n of zero or less gives the head, and an n past the end gives null.
CValueSet* CValueSet::GetAt(CValueSet* head, int n)
{
    CValueSet* set = head;
    for (int i = 0; i < n && set != nullptr; ++i)
        set = set->m_next.get();
    return set;
}

int CValueSet::GetListCount(const CValueSet* head)
{
    int count = 0;
    for (const CValueSet* set = head; set != nullptr; set = set->m_next.get())
        ++count;
    return count;
}

// Sorts by up to three texts and then by entry date, relinks the sets, and returns the new
// position of current, or -1 if it is null or not in the list. The texts are read once per set
// beforehand, so that the comparisons do not read fields again.
int CValueSet::SortList(CValueSet*& head, const CValueSet* current, FieldId key1, FieldId key2, FieldId key3)
{
    // The set stays owned by the list while it is sorted; the entry only points to it.
    struct Entry {
        CValueSet* set;
        std::string keys[3];
        Fract64 entryDate;
    };
    std::vector<Entry> entries;
    for (CValueSet* set = head; set != nullptr; set = set->m_next.get()) {
        Entry e{set, {}, Fract64::NaN()};
        set->GetText(e.keys[0], key1, -1, CDataBlock::kCarryForward);
        // The special sort key is reduced to two classes: a text with a leading blank becomes a
        // blank, and anything else, the empty text included, becomes '9'. The blank has the lower
        // byte, so those sets come first, and key2 orders the sets within each class.
        if (key1 == SpecialFieldId(kSpecialSortKey))
            e.keys[0].assign(1, (!e.keys[0].empty() && e.keys[0][0] == ' ') ? ' ' : '9');
        // Upper case on both sides makes the byte comparison blind to the case of ASCII letters.
        e.keys[0] = AsciiUpper(e.keys[0]);
        set->GetText(e.keys[1], key2, -1, CDataBlock::kCarryForward);
        e.keys[1] = AsciiUpper(e.keys[1]);
        // Without a third key its text stays empty in all entries, compares equal and leaves the
        // decision to the date.
        if (key3 > 0) {
            set->GetText(e.keys[2], key3, -1, CDataBlock::kCarryForward);
            e.keys[2] = AsciiUpper(e.keys[2]);
        }
        set->GetValue(e.entryDate, SpecialFieldId(kSpecialEntryDate), -1, CDataBlock::kCarryForward);
        entries.push_back(std::move(e));
    }
    // Adjacent sets change places only when the later one sorts strictly
    // before: a stable order, the earlier entry date first among equal texts
    // (an empty date counts as the earliest).
    auto before = [](const Entry& s, const Entry& r) {
        for (const int i : {0, 1, 2}) {
            const int c = CompareBytes(s.keys[i], r.keys[i]);
            if (c != 0)
                return c < 0;
        }
        const bool emptyS = CDataBlock::IsEmpty(s.entryDate);
        const bool emptyR = CDataBlock::IsEmpty(r.entryDate);
        // Two empty dates count as equal, so neither set sorts before the other and both keep
        // their former order.
        if (emptyS || emptyR)
            return emptyS && !emptyR;
        return s.entryDate < r.entryDate;
    };
    std::stable_sort(entries.begin(), entries.end(), before);

    // The sets are linked anew: every link is let go first, so that none of
    // them is deleted on the way.
    for (const Entry& e : entries)
        (void)e.set->m_next.release();
    int position = -1;
    head = entries.empty() ? nullptr : entries.front().set;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i + 1 < entries.size())
            entries[i].set->m_next.reset(entries[i + 1].set);
        if (entries[i].set == current)
            position = static_cast<int>(i);
    }
    return position;
}

// Chooses the group whose reference equals the set's own; failing that, the group with the
// ungrouped reference; failing that too, the head of the list. With an empty list m_group becomes
// null, and the set no longer counts as an employee's.
void CValueSet::AttachToGroup(CValueSet* groupList)
{
    m_group = groupList;
    Fract64 own;
    GetValue(own, SpecialFieldId(kSpecialGroupRef), -1, CDataBlock::kCarryForward);
    CValueSet* ungrouped = nullptr;
    CValueSet* chosen = nullptr;
    for (CValueSet* g = groupList; g != nullptr; g = g->m_next.get()) {
        Fract64 reference;
        g->GetValue(reference, SpecialFieldId(kSpecialGroupRef), -1, CDataBlock::kCarryForward);
        if (CDataBlock::Same(reference, own)) {
            chosen = g;
            break;
        }
        if (!CDataBlock::IsEmpty(reference) && reference == Fract64(kUngroupedReference))
            ungrouped = g;
    }
    if (chosen == nullptr)
        chosen = ungrouped;
    if (chosen != nullptr)
        m_group = chosen;
    // The backup has to follow, because its scope and parent are derived from its own m_group.
    if (m_backup)
        m_backup->m_group = m_group;
}

void CValueSet::AttachListToGroups(CValueSet* list, CValueSet* groupList)
{
    // A set just read lies out of the cache, and its group reference is
    // reached through a chain (the set, its value array, the value object,
    // the value's blocks): while a set is attached, the chains of the sets
    // a few places on are asked of the memory, a step further each.
    std::vector<CValueSet*> sets;
    for (CValueSet* set = list; set != nullptr; set = set->GetNext())
        sets.push_back(set);
    if (sets.empty())
        return;
    // The number is resolved once, from the first set, which supposes that all sets of the list
    // share one table.
    const size_t number = NumberOf(sets.front()->Resolve(SpecialFieldId(kSpecialGroupRef)));
    constexpr size_t kStep = 2;
    const auto ahead = [&](size_t i, size_t steps) {
        return i + steps * kStep < sets.size() ? sets[i + steps * kStep] : nullptr;
    };
    const auto valueAhead = [&](size_t i, size_t steps) -> const CRubValue* {
        const CValueSet* set = ahead(i, steps);
        return set != nullptr && number < set->m_values.size() ? set->m_values[number].get() : nullptr;
    };
    for (size_t i = 0; i < sets.size(); ++i) {
        // The four requests for one set fall two turns apart. Set 12 has its array header fetched
        // at i = 4, its slot at 6, its value object at 8 and its blocks at 10, and is attached at
        // 12. Each step reads what the step before fetched, so their order matters.
        if (const CValueSet* set = ahead(i, 4))
            PrefetchBytes(&set->m_values, sizeof set->m_values);
        if (const CValueSet* set = ahead(i, 3); set != nullptr && number < set->m_values.size())
            PrefetchBytes(&set->m_values[number], sizeof set->m_values[number]);
        if (const CRubValue* value = valueAhead(i, 2))
            value->Prefetch();
        if (const CRubValue* value = valueAhead(i, 1))
            value->PrefetchStoredBlocks();
        sets[i]->AttachToGroup(groupList);
    }
}

// Moves this set, those after it in the list and all their backups to another table, so it is
// called on the head to cover a whole list. Values are matched by item number: a value whose
// number the new table lacks is dropped, and a null table drops every value that had an item.
void CValueSet::RebindToTable(CRubriqueTable* table)
{
    for (CValueSet* set = this; set != nullptr; set = set->m_next.get()) {
        for (CValueSet* copy = set; copy != nullptr; copy = copy->m_backup.get()) {
            copy->m_table = table;
            for (size_t number = 0; number < copy->m_values.size(); ++number) {
                CRubValuePool::Ptr& entry = copy->m_values[number];
                if (!entry)
                    continue;
                CRubrique* item =
                    (table != nullptr && number != 0) ? table->FindByNumber(FieldId(number)) : nullptr;
                if (item == entry->GetRubrique())
                    continue;
                // The former item may already be deleted with its table: it is not
                // touched again.
                entry->Forget();
                if (item != nullptr)
                    entry->Rebind(item);
                else
                    entry.reset();
            }
        }
    }
}

// ---- salary markers

void CValueSet::MarkSalary(int period)
{
    if (period >= 0 && period < kPeriods)
        m_salary[size_t(period)] = 1;
}

// A period without a salary is left untouched, so that marking it stale cannot make one appear.
void CValueSet::MarkSalaryStale(int period)
{
    if (HasSalary(period))
        m_salary[size_t(period)] = kStaleSalary;
}

int16_t CValueSet::GetSalaryMarker(int period) const
{
    return period >= 0 && period < kPeriods ? m_salary[size_t(period)] : 0;
}

// The marker and the lock go only when the mask contains kIndemnite; the value objects are asked
// in any case and apply the mask themselves.
void CValueSet::ClearSalary(int period, int kindMask)
{
    if ((kindMask & kIndemnite) != 0 && period >= 0 && period < kPeriods) {
        m_salary[size_t(period)] = 0;
        SetValue(Fract64(0), SpecialFieldId(kSpecialSalaryLock), period, 0);
    }
    for (auto& value : m_values) {
        if (value)
            value->ClearSalaryPeriod(period, kindMask);
    }
}

// Walks back from the period to the latest typed entry, but stops at a month with a salary even if
// its entry is empty. With an entry in period 2 and a salary marked in 4 without one, asking for
// period 5 gives the empty entry of 4 and not the one of 2. A negative period gives NaN.
Fract64 CValueSet::CarriedEntry(const CValueSeries& series, int period) const
{
    Fract64 entry;
    for (int p = std::min(period, kPeriods - 1); p >= 0; --p) {
        series.GetValue(entry, p, CDataBlock::kEnteredOnly);
        if (!CDataBlock::IsEmpty(entry) || m_salary[size_t(p)] > 0)
            return entry;
    }
    return Fract64::NaN();
}

// Gives the period after the last marked salary: with periods 0 to 3 marked the answer is 4.
// Without any marker it is the last period with an entry in the asked series. -1 means that there
// is no value, no such series, or no period left.
int CValueSet::GetNextSalaryPeriod(FieldId fieldId) const
{
    const CRubValue* value = GetRubValue(fieldId);
    const int index = CRubValue::SeriesOfSubField(SubFieldOf(fieldId));
    if (value == nullptr || index < 0 || index > 4)
        return -1;
    int last = -1;
    for (int p = 0; p < kPeriods; ++p) {
        if (m_salary[size_t(p)] > 0)
            last = p;
    }
    const int next = last >= 0 ? last + 1 : value->Series(index).GetLastEnteredPeriod();
    return next < 0 || next >= kPeriods ? -1 : next;
}

int CValueSet::GetEnteredPeriodRead(FieldId fieldId, int period) const
{
    const CRubValue* value = GetRubValue(fieldId);
    return value != nullptr ? value->EnteredPeriodRead(SubFieldOf(fieldId), period) : -1;
}

// ---- stored values

uint32_t CValueSet::OwnerScope() const
{
    if (m_group != nullptr)
        return kScopeEmployee;
    if (m_company != nullptr)
        return kScopeGroup;
    return kScopeCompany;
}

CValueSet* CValueSet::Parent() const
{
    return m_group != nullptr ? m_group : m_company;
}

// Only the low byte of the asked id selects the special field; item and sub-field come from the
// table, and the second-sex bit is carried over from the request. Returns 0, which callers take as
// no field, when the table is missing or does not define it.
FieldId CValueSet::ResolveSpecial(FieldId fieldId) const
{
    if (m_table == nullptr)
        return 0;
    const FieldId resolved = m_table->GetSpecialField(int32_t(uint32_t(fieldId) & 0xFF));
    if (resolved == -1)
        return 0;
    return FieldId(uint32_t(resolved) | (uint32_t(fieldId) & kSecondSex));
}

CRubrique* CValueSet::ItemOf(FieldId resolved) const
{
    return m_table != nullptr && resolved != 0 ? m_table->FindByNumber(FieldId(NumberOf(resolved))) : nullptr;
}

// Answers in steps: special and computed fields first, then the stored value, then the parent. The
// return code tells where the value came from, and the parent steps decide by it. A parent is
// given the unresolved fieldId, so that it resolves it through its own table.
int CValueSet::GetValue(Fract64& out, FieldId fieldId, int period, int mode, bool negate) const
{
    const FieldId id = Resolve(fieldId);
    const CRubrique* item = ItemOf(id);
    if (item == nullptr) {
        out = Fract64::NaN();
        return CDataBlock::kResultComputed;
    }
    const uint32_t modes = item->GetModes();
    const int special = item->GetSpecialNumber();
    const int k = SubFieldOf(id);
    // The printed period bounds are answered by printing: the output is left
    // as it is.
    if (k == kValeur && (special == kSpecialPrintFirstDay || special == kSpecialPrintLastDay)) {
        return CDataBlock::kResultComputed;
    }
    out = Fract64::NaN();
    // Such an item has no monthly values, so whichever month is asked for, the value without a
    // period (-1) is read.
    if ((modes & kModeGlobalOnly) != 0)
        period = -1;
    // A month without a salary yet has nothing to read of its salary, except
    // what is asked for as typed: hours typed ahead for the months to come.
    if (item->GetGenre() != kDonnee && period >= 0 && !HasSalary(period) && mode > kOwnCarryForward &&
        mode != CDataBlock::kEnteredOnly) {
        return CDataBlock::kResultComputed;
    }
    if (special != 0 && AnswerSpecialValue(out, special, k))
        return CDataBlock::kResultComputed;
    if (k == kValeur &&
        (special == kSpecialSalaryLock || special == kSpecialPosted || special == kSpecialPaid)) {
        // The changed mode also governs the steps further down, so these three are read as typed
        // for the period itself.
        mode = CDataBlock::kEnteredOnly;
    }
    if (IsComputedOnRead(*item, k, false)) {
        std::string text;
        EvaluateOnRead(*item, id, period, id, out, text);
        return CDataBlock::kResultComputed;
    }

    const CRubValue* value = GetRubValue(id);
    // A stored value of a data item that is not meant for this kind of owner is passed over. The
    // code then stays kResultComputed with an empty output, which sends the read on to the parent.
    if (item->GetGenre() == kDonnee && !IgnoresScope(special) && (modes & OwnerScope()) == 0)
        value = nullptr;
    int code = CDataBlock::kResultComputed;
    if (value != nullptr)
        code = value->GetValue(out, id, period, mode, negate);

    // Modes up to kOwnCarryForward ask about this set alone, so no default and no parent may fill
    // in.
    if (mode <= kOwnCarryForward)
        return code;
    // Comes before the parent step: with a document at hand, an empty language is answered from it
    // and not inherited.
    if (k == kValeur && special == kSpecialEmployeeLanguage && CDataBlock::IsEmpty(out) &&
        m_document != nullptr) {
        out = LanguageOfDocument(m_document);
        return CDataBlock::kResultComputed;
    }
    const CValueSet* parent = Parent();
    // A value typed further up beats one merely computed here. With 12 computed in this set, a 15
    // that the parent returns with a code other than kResultComputed replaces it, while a 15
    // computed by the parent leaves the 12. Where this set has nothing, any non-empty parent value
    // is taken.
    if (code == CDataBlock::kResultComputed && parent != nullptr) {
        Fract64 inherited;
        const int parentCode = parent->GetValue(inherited, fieldId, period, mode, negate);
        if ((parentCode == CDataBlock::kResultComputed && !CDataBlock::IsEmpty(out)) ||
            CDataBlock::IsEmpty(inherited)) {
            return CDataBlock::kResultComputed;
        }
        out = inherited;
        return CDataBlock::kResultInherited;
    }
    // An empty global result is looked up at the parent for the same period, and then at the
    // company without a period. The code returned is never below kResultComputed.
    if (code == CDataBlock::kResultGlobal && CDataBlock::IsEmpty(out) && parent != nullptr) {
        int parentCode = parent->GetValue(out, fieldId, period, mode, negate);
        if (CDataBlock::IsEmpty(out) && m_company != nullptr) {
            parentCode = m_company->GetValue(out, fieldId, -1, mode, negate);
        }
        return std::max(parentCode, int(CDataBlock::kResultComputed));
    }
    return code;
}

// Follows the steps of GetValue, with two differences: the scope mask applies to every item and
// not only to data items, and an inherited text keeps the parent's own code. The context is handed
// to computed texts only.
int CValueSet::GetText(std::string& out, FieldId fieldId, int period, int mode, FieldId context) const
{
    out.clear();
    const FieldId id = Resolve(fieldId);
    const CRubrique* item = ItemOf(id);
    if (item == nullptr)
        return CDataBlock::kResultComputed;
    const uint32_t modes = item->GetModes();
    const int k = SubFieldOf(id);
    const int special = item->GetSpecialNumber();
    if (k == kValeur && special == kSpecialGroupName) {
        Fract64 reference;
        // Read in a mode that stays within this set, so a group reference held by a parent does
        // not count here.
        GetValue(reference, SpecialFieldId(kSpecialGroupRef), period, kOwnCarryForward);
        if (CDataBlock::IsEmpty(reference) || reference == Fract64(kUngroupedReference)) {
            out = LangString(kStrUngrouped);
            return CDataBlock::kResultComputed;
        }
    }
    if (k == kValeur && special == kSpecialSoftwareLanguage) {
        out = LangString(kStrFirstLanguage + uint32_t(CLangState::Instance().Base()));
        return CDataBlock::kResultComputed;
    }
    if (IsComputedOnRead(*item, k, true)) {
        // Without a context the field itself serves, cut to its low 20 bits: the item number in
        // the lower 16 and the sub-field in the 4 above.
        Fract64 number;
        EvaluateOnRead(*item, id, period, context != 0 ? context : FieldId(uint32_t(id) & 0xFFFFF), number,
                       out);
        return CDataBlock::kResultComputed;
    }

    const CRubValue* value = (modes & OwnerScope()) != 0 ? GetRubValue(id) : nullptr;
    int code = CDataBlock::kResultComputed;
    if (value != nullptr && (modes & kTypeMask) == kTypeListe && k >= kValeur && k <= kEValeur) {
        // A list item shows the label of its code in the computed list.
        Fract64 number;
        code = value->GetValue(number, id, period, mode, false);
        const FieldId listId = MakeFieldId(NumberOf(id), kListe);
        Fract64 unused;
        std::string list;
        EvaluateOnRead(*item, listId, period, listId, unused, list);
        out = ListLabelOfValue(list, number);
    } else if (value != nullptr && !AnswerSpecialText(out, code, *value, id, special, period, mode)) {
        // Reached only when AnswerSpecialText declined; otherwise it has already set the text and
        // the code.
        code = value->GetText(out, id, period, mode);
    }

    if (mode <= kOwnCarryForward)
        return code;
    const CValueSet* parent = Parent();
    if (code == CDataBlock::kResultComputed && parent != nullptr) {
        std::string inherited;
        const int parentCode = parent->GetText(inherited, fieldId, period, mode);
        if ((parentCode == CDataBlock::kResultComputed && !out.empty()) || inherited.empty()) {
            return CDataBlock::kResultComputed;
        }
        out = inherited;
        return parentCode;
    }
    if (code == CDataBlock::kResultGlobal && out.empty() && k < kCache) {
        int parentCode = code;
        // The item's modes pick the level to ask: the group if the item exists there, else the
        // company directly. Only the company is asked a second time, without a period.
        if (m_group != nullptr && (modes & kScopeGroup) != 0) {
            parentCode = m_group->GetText(out, fieldId, period, mode);
        } else if (m_company != nullptr && (modes & kScopeCompany) != 0) {
            parentCode = m_company->GetText(out, fieldId, period, mode);
            if (out.empty())
                parentCode = m_company->GetText(out, fieldId, -1, mode);
        }
        return std::max(parentCode, int(CDataBlock::kResultComputed));
    }
    return code;
}

// Returns 0 when nothing changed or the field cannot be stored. Only a typed value invalidates the
// period; storing in another mode must not, or a computation would discard results while saving
// its own.
int CValueSet::SetValue(const Fract64& value, FieldId fieldId, int period, int mode)
{
    const FieldId id = Resolve(fieldId);
    if (NumberOf(id) == 0)
        return 0;
    // This option lives in the document and not in a value object: a value above zero switches it
    // on, and empty or zero switches it off.
    if (m_document != nullptr && SubFieldOf(id) == kEValeur) {
        const CRubrique* item = ItemOf(id);
        if (item != nullptr && item->GetSpecialNumber() == kSpecialAlwaysSave) {
            const bool on = !CDataBlock::IsEmpty(value) && value.Int() > Fract64(0);
            if (on == m_document->GetAlwaysSave())
                return 0;
            m_document->SetAlwaysSave(on);
            return 1;
        }
    }
    CRubValue* object = GetRubValue(id, true);
    if (object == nullptr)
        return 0;
    const int changed = object->SetValue(value, id, period, mode);
    if (changed != 0 && mode == CDataBlock::kEntered)
        InvalidatePeriod(period, id, false);
    return changed;
}

int CValueSet::SetText(std::string_view text, FieldId fieldId, int period, int mode)
{
    if (fieldId == 0)
        return 0;
    // The value object is made on demand, as for numbers, and a typed text that changes something
    // invalidates the period in the same way.
    const FieldId id = Resolve(fieldId);
    if (NumberOf(id) == 0)
        return 0;
    CRubValue* object = GetRubValue(id, true);
    if (object == nullptr)
        return 0;
    const int changed = object->SetText(text, id, period, mode);
    if (changed != 0 && mode == CDataBlock::kEntered)
        InvalidatePeriod(period, id, false);
    return changed;
}

// Passes the change to every value object, since any of them may depend on the field. A period
// whose lock has reached kLockBlocked keeps its results unless ignoreLock is set.
void CValueSet::InvalidatePeriod(int period, FieldId changedField, bool ignoreLock)
{
    if (!ignoreLock) {
        Fract64 lock;
        GetValue(lock, SpecialFieldId(kSpecialSalaryLock), period, 0);
        if (!CDataBlock::IsEmpty(lock) && lock >= Fract64(kLockBlocked))
            return;
    }
    for (auto& value : m_values) {
        if (value)
            value->InvalidatePeriod(period, changedField, this);
    }
    // A changedField of 0 means that no single field caused the call. Only then does a stale
    // marker return to 1; after a change of one field the salary stays stale.
    if (changedField == 0 && IsSalaryStale(period) && !IsLocked(period))
        m_salary[size_t(period)] = 1;
}

// Visits only the items that the table lists as within reach of an update, instead of the whole
// array. Unlike InvalidatePeriod it does not look at the lock.
void CValueSet::InvalidateUpdated(int period)
{
    if (m_table == nullptr)
        return;
    for (const CRubrique* item : m_table->GetUpdateReach()) {
        const size_t number = item->GetNumero();
        if (number < m_values.size() && m_values[number])
            m_values[number]->InvalidateUpdated(period);
    }
}

// Takes the id as it is, without Resolve, so a special id has to be resolved by the caller.
// Returns 0 if there is no object.
int CValueSet::DeleteFieldData(FieldId fieldId)
{
    const size_t number = NumberOf(fieldId);
    if (number >= m_values.size() || !m_values[number])
        return 0;
    return m_values[number]->DeleteFieldData(fieldId);
}

int CValueSet::IsValueUpToDate(FieldId fieldId, int period) const
{
    const CRubValue* value = GetRubValue(fieldId);
    // During an update-only run, items that an update keeps count as up to date even where no
    // object exists, so they are not computed again.
    if (m_updateOnly) {
        const CRubrique* item = value != nullptr ? value->GetRubrique() : ItemOf(fieldId);
        if (item != nullptr && item->IsKeptByUpdate(SubFieldOf(fieldId)))
            return 1;
    }
    return value != nullptr && value->IsUpToDate(fieldId, period) > 0 ? 1 : 0;
}

// Reads one series of the stored object and nothing else: no special answers, no scope, no
// computing and no parent. kResultNoValue tells a missing object from kResultInvalid, a sub-field
// without a series.
int CValueSet::GetValueDirect(Fract64& out, FieldId fieldId, int period, int mode) const
{
    out = Fract64::NaN();
    const CRubValue* value = GetRubValue(fieldId);
    if (value == nullptr)
        return CDataBlock::kResultNoValue;
    const int index = CRubValue::SeriesOfSubField(SubFieldOf(fieldId));
    if (index < 0 || index > 4)
        return CDataBlock::kResultInvalid;
    return value->Series(index).GetValue(out, period, mode);
}

// Searches the values present in this set by the first 8 characters of the reference; a ninth
// character is the digit of the sub-field. A reference ending in 2 for item 300 gives (2 << 16) |
// 300 = 131372. fieldId is written only on success.
CRubValue* CValueSet::FindRubValueByRef(const std::string& ref, FieldId& fieldId) const
{
    if (ref.size() < 8)
        return nullptr;
    for (const auto& value : m_values) {
        if (!value || value->GetRubrique() == nullptr)
            continue;
        const CRubrique& item = *value->GetRubrique();
        const std::string ident = item.GetIdent();
        if (ident.size() == 8 && ref.compare(0, 8, ident) == 0) {
            const int k = ref.size() > 8 ? ref[8] - '0' : 0;
            fieldId = FieldId((uint32_t(k & 0xF) << 16) | item.GetNumero());
            return value.get();
        }
    }
    return nullptr;
}

// ---- storage

void CValueSet::CollectTexts(CStringPoolSaveScope& scope) const
{
    // Backups are stored inside their set, so their texts have to be collected with it.
    for (const CValueSet* copy = this; copy != nullptr; copy = copy->m_backup.get()) {
        for (const auto& value : copy->m_values) {
            if (value && value->MayHoldTexts())
                value->CollectTexts(scope);
        }
    }
}

void CValueSet::CollectListTexts(const CValueSet* head, CStringPoolSaveScope& scope)
{
    for (const CValueSet* set = head; set != nullptr; set = set->m_next.get())
        set->CollectTexts(scope);
}

void CValueSet::Serialize(CChunkArchive& ar, CRubriqueTable* table, CValueSetHost* document,
                          CValueSet* company)
{
    SerializeSet(ar, table, document, company, 0, SlotsFor(table));
}

// Numbers index the array directly, so a highest number of 500 needs 501 slots, slot 0 included.
size_t CValueSet::SlotsFor(const CRubriqueTable* table)
{
    return table != nullptr ? size_t(table->GetMaxNumber()) + 1 : 0;
}

// Writes or reads one LVAL chunk in a fixed order: count, entries, salary markers, backup flag,
// and the backup as a nested chunk. Reading replaces m_table but not m_company, so a set must be
// built with its company beforehand: notCompany is derived from that and handed to each value in
// both directions.
void CValueSet::SerializeSet(CChunkArchive& ar, CRubriqueTable* table, CValueSetHost* document,
                             CValueSet* company, int depth, size_t slots, CListReading* reading)
{
    ar.BeginChunk("LVAL", 6);
    const int version = ar.GetChunkVersion();
    const bool notCompany = m_company != nullptr;
    if (ar.IsStoring()) {
        // Counting the objects asks the memory for those a few places ahead,
        // and for the blocks of each one counted, which the writing then
        // finds at hand.
        int32_t count = 0;
        constexpr size_t kAhead = 8;
        for (size_t k = 0; k < m_values.size(); ++k) {
            if (k + kAhead < m_values.size() && m_values[k + kAhead])
                m_values[k + kAhead]->Prefetch();
            const CRubValue* value = m_values[k].get();
            // The count must use the same test as the writing loop below; otherwise the reader
            // would take markers for entries or the reverse.
            if (value != nullptr && value->GetRubrique() != nullptr) {
                ++count;
                value->PrefetchStoredBlocks();
            }
        }
        ar.XferIntAsShort(count);
        for (auto& value : m_values) {
            if (!value || value->GetRubrique() == nullptr)
                continue;
            ar.PutString(value->GetRubrique()->Ident());
            value->Serialize(ar, notCompany);
        }
    } else {
        m_table = table;
        m_group = nullptr;
        m_values.clear();
        m_values.resize(slots);
        uint32_t count = 0;
        ar.XferUIntAsWord(count);
        // The pool grows with the values read, never ahead of a count that a
        // damaged file may claim without holding the values: room for the
        // count is made at once only up to the values of the set read before,
        // which a list's sets hold about as many of. The reading stops where
        // the set's data ends, since a claimed entry past it could only read
        // as nothing (tens of thousands of times per set).
        m_pool.Reserve(std::min<size_t>(count, reading != nullptr ? reading->Expected() : 0));
        // The stand-in item for values of items the table does not know, made
        // once: a damaged file can claim tens of thousands of them.
        std::unique_ptr<CRubrique> scratchItem;
        for (uint32_t i = 0; i < count && ar.GetError() == CChunkArchive::kErrNone && !ar.AtChunkEnd(); ++i) {
            CRubrique* item = nullptr;
            // From version 3 on an entry names its item by text. Version 2 gives the number, which
            // must lie in 1 to 65535 to be looked up. The number of an older version is read only
            // to get past it, and its values are dropped.
            if (version >= 3) {
                item = CListReading::ReadItem(ar, m_table, reading);
            } else {
                int32_t number = 0;
                ar.XferInt(number);
                if (version >= 2 && m_table != nullptr && number > 0 && number <= 0xFFFF) {
                    item = m_table->FindByNumber(number);
                }
            }
            if (item != nullptr) {
                CRubValuePool::Ptr value = m_pool.Make(item);
                value->Serialize(ar, notCompany);
                if (m_values.size() <= item->GetNumero())
                    m_values.resize(size_t(item->GetNumero()) + 1);
                // If an item occurs twice, the later entry replaces the earlier one.
                m_values[item->GetNumero()] = std::move(value);
            } else {
                // The values of an item that the table does not know are read and
                // dropped, so that the entries after them still read.
                if (!scratchItem)
                    scratchItem = std::make_unique<CRubrique>(nullptr, 0);
                CRubValue scratch(scratchItem.get());
                scratch.Serialize(ar, notCompany);
            }
        }
    }

    // Markers are stored as two bytes each, low byte first, whatever the machine's byte order: a
    // marker of 1 becomes 1, 0.
    uint8_t markers[kPeriods * 2] = {};
    if (ar.IsStoring()) {
        for (int p = 0; p < kPeriods; ++p) {
            markers[2 * p] = uint8_t(uint16_t(m_salary[size_t(p)]) & 0xFF);
            markers[2 * p + 1] = uint8_t(uint16_t(m_salary[size_t(p)]) >> 8);
        }
    }
    int16_t length = sizeof markers;
    ar.XferBuffer(markers, length, sizeof markers);
    if (!ar.IsStoring()) {
        m_salary.fill(0);
        // The stored length may be shorter than the array. Only complete pairs count, so 5 bytes
        // fill periods 0 and 1, and the remaining periods keep the 0 set above.
        for (int p = 0; p < kPeriods && 2 * p + 1 < length; ++p) {
            m_salary[size_t(p)] = int16_t(uint16_t(markers[2 * p]) | uint16_t(markers[2 * p + 1]) << 8);
        }
        // Older files had no markers: a salary was shown where the set's own
        // "salary shown" field holds a computed value. The set's own value is
        // read: while a list is being read no set is attached to its group yet,
        // so neither the owner's scope nor a parent could be told.
        const FieldId shownId = Resolve(SpecialFieldId(kSpecialSalaryShown));
        const CRubValue* shownValue = version < 5 && shownId != 0 ? GetRubValue(shownId) : nullptr;
        for (int p = 0; shownValue != nullptr && p < kPeriods; ++p) {
            Fract64 shown;
            if (shownValue->GetValue(shown, shownId, p, 0, false) == CDataBlock::kResultComputed &&
                !CDataBlock::IsEmpty(shown)) {
                m_salary[size_t(p)] = 1;
            }
        }
    }

    int32_t hasBackup = 0;
    ar.XferIntAsByteValue(hasBackup, m_backup ? 1 : 0);
    if (hasBackup != 0) {
        if (!ar.IsStoring()) {
            // The set read from outside has depth 0, so 64 nested backups are accepted and a
            // further one is an error. The limit bounds the recursion below. The chunk is still
            // closed on this way out, to keep BeginChunk and EndChunk paired.
            if (!ar.Check(depth < kMaxBackupDepth)) {
                ar.EndChunk();
                return;
            }
            m_backup = std::make_unique<CValueSet>(table, document, company);
        }
        // The backup is called without the list's reading state, so it reserves no room in its
        // pool beforehand.
        m_backup->SerializeSet(ar, table, document, company, depth + 1, slots);
    }
    ar.EndChunk();
}

// Writes the list as a count followed by its sets. Reading appends to what head already holds and
// stops at the first error, keeping the sets read so far.
void CValueSet::SerializeList(CChunkArchive& ar, CValueSet*& head, CRubriqueTable* table,
                              CValueSetHost* document, CValueSet* company)
{
    ar.BeginChunk("LEMP", 3);
    int32_t count = 0;
    ar.XferIntAsShortValue(count, GetListCount(head));
    // The table's highest number, found once for the whole list.
    const size_t slots = SlotsFor(table);
    if (ar.IsStoring()) {
        for (CValueSet* set = head; set != nullptr; set = set->m_next.get())
            set->SerializeSet(ar, table, document, company, 0, slots);
    } else {
        CValueSet* last = head;
        while (last != nullptr && last->m_next)
            last = last->m_next.get();
        // A set the count announces but the list lacks is damage, never a
        // blank set: a damaged count makes no sets beyond what the file holds.
        CListReading reading(slots);
        for (int32_t i = 0; i < count && ar.GetError() == CChunkArchive::kErrNone; ++i) {
            if (!ar.CheckHeld(!ar.AtChunkEnd()))
                break;
            auto set = std::make_unique<CValueSet>(table, document, company);
            CValueSet* added = set.get();
            if (last == nullptr)
                head = set.release();  // the list's owner holds the head
            else
                last->m_next = std::move(set);
            // The set is linked in before it is read, so the list owns it even if the reading
            // fails halfway.
            last = added;
            added->SerializeSet(ar, table, document, company, 0, slots, &reading);
            // Reports how many values this set took; the next set reserves at most that many up
            // front.
            reading.EndSet(added->m_pool.InUse());
        }
    }
    ar.EndChunk();
}
