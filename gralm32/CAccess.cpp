/*
 * Selects the records of a database that satisfy a set of criteria, orders their numbers by sort
 * keys and keeps that list current. The ExtractSet overloads and SortSet edit the definition and
 * mark the list out of date when it really changes; BuildList then scans the database again
 * through MatchRecord and Compare. When a record is stored or deleted, the database calls
 * RemoveLive with the old content and InsertLive with the new, which patch an up-to-date list in
 * place. PutAccess and GetAccess copy definition and list to and from the database's numbered
 * slots. Attached cursors are flagged after a change.
 */
#include "gralm32/CAccess.h"

#include <algorithm>
#include <cstring>

#include "gralm32/CCursor.h"
#include "gralm32/CDatabase.h"
#include "gralm32/CRecord.h"
#include "gralm32/GralmReport.h"
#include "gralm32/GralmStatus.h"
#include "gralm32/GralmTypes.h"
#include "gralm32/TextFold.h"

namespace {

// Two texts that differ only beyond this length compare as equal, also in the index of a unique
// field.
constexpr size_t kSortTextLength = 100;

// order is the record's value against the criterion's. operation must be a single bit: a mix such
// as kEqual with kLess gives 5, meets no case and fails.
bool Satisfies(uint32_t operation, int order)
{
    switch (operation) {
    case CAccess::kEqual:
        return order == 0;
    case CAccess::kDifferent:
        return order != 0;
    case CAccess::kLess:
        return order < 0;
    case CAccess::kLessEqual:
        return order <= 0;
    case CAccess::kGreater:
        return order > 0;
    case CAccess::kGreaterEqual:
        return order >= 0;
    default:
        return false;
    }
}

template <class T> int Order(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The first 100 characters folded as a text sort key asks.
std::string SortText(const char* text, uint32_t flags)
{
    char folded[kSortTextLength + 1];
    // Bits 0x100 and 0x200 choose one of four copies. The key of a unique index has flags 0x101,
    // so its texts go through strcpyminmajnoaccent.
    if (flags & 0x100)
        (flags & 0x200) ? strcpyminmaj(folded, text, int(kSortTextLength))
                        : strcpyminmajnoaccent(folded, text, int(kSortTextLength));
    else
        (flags & 0x200) ? strcopy(folded, text, int(kSortTextLength))
                        : strcpynoaccent(folded, text, int(kSortTextLength));
    return folded;
}

// Order of one numeric value of two records (element 0 of an array).
template <class T> int ValueOrder(const CRecord& a, const CRecord& b, int16_t field)
{
    // Both start at zero, so a read that writes nothing leaves a 0 to compare. Compare comes here
    // only when both records have the field.
    T x{}, y{};
    a.GetFieldPtr(field, &x);
    b.GetFieldPtr(field, &y);
    return Order(x, y);
}

}  // namespace

CAccess::CAccess(CDatabase* database, int isPrivate)
    : m_database(database)
    , m_private(isPrivate != 0)
{
    // Only a registered access gets RemoveLive and InsertLive from the database; the list of a
    // private one changes when it is built or copied.
    if (!m_private && m_database)
        m_database->RegisterAccess(this);
}

CAccess::~CAccess()
{
    // The cursors may outlive the access. Each must forget it now, or its later Leave would reach
    // into a destroyed m_cursors.
    for (CCursor* cursor : std::vector<CCursor*>(m_cursors))
        cursor->AccessGone(this);
    if (!m_private && m_database)
        m_database->UnregisterAccess(this);
}

void CAccess::SetName(const char* name)
{
    // A null name clears the name. The limit of 49 characters leaves room for the final zero in
    // the 50-byte name of Block.
    const std::string text = name ? name : "";
    if (text.size() > kMaxName)
        gralm::FatalError("setname: nom d'acc\xE8s trop long", gralm::kModuleAccess, __LINE__);
    m_name = text;
}

// ---- definition

ExtractDescr& CAccess::Criterion(int16_t rank, int16_t field, uint32_t flags, int type, const char* typeName)
{
    // First half of the ExtractSet overloads: it checks rank and type and fills what the types
    // share, then the caller adds the value and ends with CriterionSet. Values of another type
    // left by an earlier criterion stay in the slot, so only the value that type selects has a
    // meaning.
    if (rank < 0 || rank >= kMaxCriteria)
        gralm::FatalError("ExtractSet: rank > MAX_EXTRACT_RANK", gralm::kModuleAccess, __LINE__);
    if (m_database->GetFieldType(field) != type)
        gralm::FatalError(std::string("ExtractSet: type de champ != ") + typeName, gralm::kModuleAccess,
                          __LINE__);
    ExtractDescr& c = m_criteria[rank];
    c.field = field;
    c.type = int16_t(type);
    c.flags = flags;
    c.element = -1;
    c.marker = kCriterionMarker;
    return c;
}

void CAccess::CriterionSet(int16_t rank, const ExtractDescr& before)
{
    // Compares all 232 bytes, which works because the packed struct has no padding. Setting the
    // same criterion again keeps the list and saves a scan.
    if (std::memcmp(&before, &m_criteria[rank], sizeof before) != 0)
        m_state = kOutOfDate;
    // The highest rank set plus one, not a count: a first criterion at rank 4 gives 5, and Block
    // then writes ranks 0 to 3 as empty descriptors. ExtractDelete does not lower it.
    m_criteriaUsed = std::max<int16_t>(m_criteriaUsed, int16_t(rank + 1));
}

int16_t CAccess::ExtractSet(int16_t rank, int16_t field, uint32_t flags, const char* text)
{
    const std::string pattern = text ? text : "";
    if (pattern.size() > kMaxPattern)
        gralm::FatalError("ExtractSet: Chaine crit\xE8re trop longue", gralm::kModuleAccess, __LINE__);
    // Taken before Criterion has checked the rank, so a rank outside the table must give a blank
    // descriptor here instead of a read past the array.
    const ExtractDescr before = rank >= 0 && rank < kMaxCriteria ? m_criteria[rank] : ExtractDescr{};
    ExtractDescr& c = Criterion(rank, field, flags, FIELDSTRING, "FIELDSTRING");
    // The copy below brings no final zero. Without the clearing, "AB" set over "ABCDEF" would
    // still read "ABCDEF"; with at most 179 characters copied, the last byte stays zero.
    std::memset(c.text, 0, sizeof c.text);
    std::memcpy(c.text, pattern.data(), pattern.size());
    CriterionSet(rank, before);
    return kGralmOk;
}

int16_t CAccess::ExtractSet(int16_t rank, int16_t field, uint32_t flags, int16_t value, int16_t element)
{
    const ExtractDescr before = rank >= 0 && rank < kMaxCriteria ? m_criteria[rank] : ExtractDescr{};
    ExtractDescr& c = Criterion(rank, field, flags, FIELDSHORT, "FIELDSHORT");
    c.shortValue = value;
    // 0 or above limits the test to that element of an array; -1 tries the elements until one
    // passes.
    c.element = element;
    CriterionSet(rank, before);
    return kGralmOk;
}

int16_t CAccess::ExtractSet(int16_t rank, int16_t field, uint32_t flags, int32_t value)
{
    const ExtractDescr before = rank >= 0 && rank < kMaxCriteria ? m_criteria[rank] : ExtractDescr{};
    Criterion(rank, field, flags, FIELDLONG, "FIELDLONG").longValue = value;
    CriterionSet(rank, before);
    return kGralmOk;
}

int16_t CAccess::ExtractSet(int16_t rank, int16_t field, uint32_t flags, const Fract64& value)
{
    const ExtractDescr before = rank >= 0 && rank < kMaxCriteria ? m_criteria[rank] : ExtractDescr{};
    ExtractDescr& c = Criterion(rank, field, flags, FIELDLONGLONG, "FIELDLONGLONG");
    // Stored as two plain words, so the descriptor can be compared and written as bytes;
    // MatchCriterion joins them with FromWords.
    c.fractWords[0] = value.Low();
    c.fractWords[1] = value.High();
    CriterionSet(rank, before);
    return kGralmOk;
}

int16_t CAccess::ExtractSet(int16_t rank, int16_t field, uint32_t flags, double value)
{
    const ExtractDescr before = rank >= 0 && rank < kMaxCriteria ? m_criteria[rank] : ExtractDescr{};
    Criterion(rank, field, flags, FIELDDOUBLE, "FIELDDOUBLE").doubleValue = value;
    CriterionSet(rank, before);
    return kGralmOk;
}

int16_t CAccess::ExtractGet(int16_t rank, ExtractDescr& criterion) const
{
    if (rank < 0 || rank >= kMaxCriteria)
        gralm::FatalError("ExtractSet: rank > MAX_EXTRACT_RANK", gralm::kModuleAccess, __LINE__);
    criterion = m_criteria[rank];
    return criterion.type == 0 ? int16_t(kGralmCriterionEmpty) : int16_t(kGralmOk);
}

int16_t CAccess::ExtractDelete(int16_t rank)
{
    if (rank < 0 || rank >= kMaxCriteria)
        gralm::FatalError("ExtractDelete: rank > MAX_EXTRACT_RANK", gralm::kModuleAccess, __LINE__);
    // MatchRecord ignores a criterion with flags 0, so deleting an empty slot leaves the list
    // valid. Field and value stay behind; type 0 is what marks the slot as empty.
    if (m_criteria[rank].flags != 0)
        m_state = kOutOfDate;
    m_criteria[rank].flags = 0;
    m_criteria[rank].type = 0;
    return kGralmOk;
}

void CAccess::ExtractFlush()
{
    for (int16_t rank = 0; rank < kMaxCriteria; ++rank)
        ExtractDelete(rank);
}

int16_t CAccess::SortSet(int16_t rank, int16_t field, uint32_t flags)
{
    if (rank < 0 || rank >= kMaxKeys)
        gralm::FatalError("SortSet: rank > MAX_SORT_RANK", gralm::kModuleAccess, __LINE__);
    SortKey& key = m_keys[rank];
    // Repeating the same key keeps the list. The type is stored with the key so that Compare can
    // tell when the field has been given another type since.
    if (key.field != field || key.flags != flags)
        m_state = kOutOfDate;
    key.field = field;
    key.flags = flags;
    key.type = m_database->GetFieldType(field);
    m_keysUsed = std::max<int16_t>(m_keysUsed, int16_t(rank + 1));
    return kGralmOk;
}

int16_t CAccess::SortGet(int16_t rank, int16_t& field, uint32_t& flags) const
{
    if (rank < 0 || rank >= kMaxKeys)
        gralm::FatalError("SortGet: rank > MAX_SORT_RANK", gralm::kModuleAccess, __LINE__);
    field = m_keys[rank].field;
    flags = m_keys[rank].flags;
    // A key is empty when its flags are 0, whereas a criterion is empty when its type is 0.
    return flags == 0 ? int16_t(kGralmKeyEmpty) : int16_t(kGralmOk);
}

int16_t CAccess::SortDelete(int16_t rank)
{
    if (rank < 0 || rank >= kMaxKeys)
        gralm::FatalError("SortGet: rank > MAX_SORT_RANK", gralm::kModuleAccess, __LINE__);
    // Keys of higher rank do not move down. Compare skips the gap, so with rank 0 deleted, rank 1
    // is the first to decide.
    if (m_keys[rank].flags != 0)
        m_state = kOutOfDate;
    m_keys[rank].flags = 0;
    m_keys[rank].type = 0;
    return kGralmOk;
}

void CAccess::SortFlush()
{
    for (int16_t rank = 0; rank < kMaxKeys; ++rank)
        SortDelete(rank);
}

// ---- matching and ordering

bool CAccess::MatchCriterion(const CRecord& record, const ExtractDescr& c) const
{
    // The low byte holds the operation. kPresent or kAbsent alone asks only whether the field is
    // there: an absent field under kAbsent gives false == false, which passes.
    const uint32_t low = c.flags & 0xFF;
    if (low == kPresent || low == kAbsent)
        return (record.FieldPresent(c.field) != 0) == (low == kPresent);
    if (m_database->GetFieldType(c.field) != c.type)
        return false;  // the field's type changed since: the criterion fails
    int16_t count = 0;
    record.GetFieldArraySize(c.field, count);
    if (c.type == FIELDSTRING) {
        bool matched = false;
        for (int i = 0; i < count && !matched; ++i) {
            const char* text = "";
            if (record.GetFieldPtr(c.field, i, &text) != kGralmOk)
                text = "";
            matched = wildcardmatch(c.text, text, c.flags & (kMatchUpperCase | kMatchNoAccent)) != 0;
        }
        // kEqual needs one matching element; kDifferent needs that none matches, so a count of 0
        // passes it. Ordering operations such as kLess fail for text.
        return low == kDifferent ? !matched : (low == kEqual && matched);
    }
    // kAbsent can be joined to a comparison: 0x44 splits into operation 4, kLess, and
    // absentPasses, and an element that cannot be read then passes too.
    const uint32_t operation = low & ~kAbsent;
    const bool absentPasses = (low & kAbsent) != 0;
    int first = 0, last = count - 1;
    if (c.type == FIELDSHORT && c.element >= 0)
        first = last = c.element;
    for (int i = first; i <= last; ++i) {
        int order = 0;
        int16_t status = kGralmFieldAbsent;
        switch (c.type) {
        case FIELDSHORT: {
            int16_t v = 0;
            status = record.GetFieldPtr(c.field, i, &v);
            order = Order(v, c.shortValue);
            break;
        }
        case FIELDLONG: {
            int32_t v = 0;
            status = record.GetFieldPtr(c.field, i, &v);
            order = Order(v, c.longValue);
            break;
        }
        case FIELDLONGLONG: {
            Fract64 v;
            status = record.GetFieldPtr(c.field, i, &v);
            order = Order(v, Fract64::FromWords(c.fractWords[0], c.fractWords[1]));
            break;
        }
        default: {
            double v = 0;
            status = record.GetFieldPtr(c.field, i, &v);
            order = Order(v, c.doubleValue);
            break;
        }
        }
        const bool absent = status != kGralmOk;
        // One passing element is enough, so kDifferent is looser on numbers than on text: values 3
        // and 5 against 3 pass through the 5, while texts A and B against the pattern A fail.
        if (absent ? (absentPasses || operation == kDifferent) : Satisfies(operation, order))
            return true;
    }
    return false;
}

int CAccess::MatchRecord(const CRecord& record) const
{
    // The first criterion that fails decides. With none set any record matches, which is how the
    // index of a unique field covers the whole database.
    for (int rank = 0; rank < kMaxCriteria; ++rank) {
        const ExtractDescr& c = m_criteria[rank];
        if (c.type != 0 && c.flags != 0 && !MatchCriterion(record, c))
            return 0;
    }
    return 1;
}

int CAccess::Compare(const CRecord& a, const CRecord& b) const
{
    // Goes down the keys until one tells the records apart. A field absent from both counts as
    // equal and hands over to the next key; a result of 0 means that no key differed, not that it
    // is the same record.
    for (int rank = 0; rank < m_keysUsed; ++rank) {
        const SortKey& key = m_keys[rank];
        if (key.type == 0 || key.flags == 0 || m_database->GetFieldType(key.field) != key.type)
            continue;  // not set, or its field's type changed since
        const bool hasA = a.FieldPresent(key.field) != 0, hasB = b.FieldPresent(key.field) != 0;
        int order = 0;
        if (hasA != hasB) {
            // A record with the field comes before one without it. The sign is flipped later for a
            // descending key, so there it comes after.
            order = hasA ? -1 : 1;
        } else if (hasA) {
            switch (key.type) {
            case FIELDSTRING: {
                const char *x = "", *y = "";
                a.GetFieldPtr(key.field, &x);
                b.GetFieldPtr(key.field, &y);
                const std::string fx = SortText(x, key.flags), fy = SortText(y, key.flags);
                // Bytes first, then length: AB against ABC is equal over 2 bytes, and 2 < 3 puts
                // AB first.
                order = std::memcmp(fx.data(), fy.data(), std::min(fx.size(), fy.size()));
                if (order == 0)
                    order = Order(fx.size(), fy.size());
                // memcmp may return any int; reducing it to -1, 0 or 1 keeps the later negation in
                // range.
                order = Order(order, 0);
                break;
            }
            case FIELDSHORT:
                order = ValueOrder<int16_t>(a, b, key.field);
                break;
            case FIELDLONG:
                order = ValueOrder<int32_t>(a, b, key.field);
                break;
            case FIELDLONGLONG:
                order = ValueOrder<Fract64>(a, b, key.field);
                break;
            default:
                order = ValueOrder<double>(a, b, key.field);
                break;
            }
        }
        if (key.flags & kKeyDescending)
            order = -order;
        if (order != 0)
            return order;
    }
    return 0;
}

// ---- the list

void CAccess::BuildList()
{
    // A numbered access has its stored counterpart rebuilt and copies it. CopyFrom replaces the
    // definition too, so changes made here need PutAccess or Detach first to have an effect.
    if (m_number >= 0) {
        CAccess* stored = m_database->StoredAccess(m_number);
        if (stored && stored != this) {
            stored->BuildList();
            CopyFrom(*stored);
            return;
        }
    }
    // A match holds its view until the list is written, because the sort reads the fields through
    // it. The last loop releases these views; those of other records are released at once.
    struct Match {
        int32_t number;
        const CRecord* view;
    };
    std::vector<Match> matches;
    const std::vector<int32_t> records = m_database->StorageOrder();
    m_database->Progress(2, m_name.c_str(), int32_t(records.size()), 0);
    for (size_t i = 0; i < records.size(); ++i) {
        const CRecord* view = m_database->GetView(records[i]);
        if (view && MatchRecord(*view))
            matches.push_back({records[i], view});
        else
            m_database->ReleaseView(view);
        if (i % 64 == 0)
            m_database->Progress(2, nullptr, int32_t(records.size()), int32_t(i));
    }
    // Equal keys go by record number, which makes the order repeatable. With no key ever set, the
    // records stay in storage order; SortDelete does not lower m_keysUsed, so after deleting all
    // keys they come out by number.
    if (m_keysUsed > 0) {
        std::stable_sort(matches.begin(), matches.end(), [this](const Match& x, const Match& y) {
            const int order = Compare(*x.view, *y.view);
            return order != 0 ? order < 0 : x.number < y.number;
        });
    }
    m_list.Truncate(0);
    for (size_t i = 0; i < matches.size(); ++i) {
        m_list.Set(int32_t(i), matches[i].number);
        m_database->ReleaseView(matches[i].view);
    }
    m_length = int32_t(matches.size());
    m_state = kUpToDate;
    m_database->Progress(-1, nullptr, 0, 0);
}

int16_t CAccess::UpdateAccess()
{
    // Builds whatever the state, unlike NbOfRecords, which does so only for a list marked out of
    // date.
    BuildList();
    return kGralmOk;
}

int32_t CAccess::NbOfRecords()
{
    // In state kNotBuilt m_length is returned as it stands; RemoveLive and InsertLive adjust it
    // even without a usable list.
    if (m_state == kOutOfDate)
        BuildList();
    return m_length;
}

int32_t CAccess::InsertionPlace(const CRecord& record, bool stopAtEqual)
{
    // Needs an up-to-date list. Places before low sort no later than record, places from high on
    // sort after it. With keys 10, 20, 20, 30, 40 and a record of 20, middle is 2 and equal, so
    // stopAtEqual returns 2; without it low becomes 3, middle 4 and then 3 bring high down to 3,
    // and 3 is returned, just after the equals.
    int32_t low = 0, high = m_length;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        const CRecord* other = m_database->GetView(m_list.Get(middle));
        // A number whose record is gone cannot be compared and sends the search to the right.
        const int order = other ? Compare(record, *other) : 1;
        m_database->ReleaseView(other);
        if (order == 0 && stopAtEqual)
            return middle;
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

int32_t CAccess::FindEqual(const CRecord& record)
{
    if (m_state != kUpToDate)
        BuildList();
    // The search returns a place even when nothing is equal, so the record there is compared once
    // more.
    const int32_t place = InsertionPlace(record, true);
    if (place >= m_length)
        return -1;
    const CRecord* other = m_database->GetView(m_list.Get(place));
    const bool equal = other && Compare(record, *other) == 0;
    m_database->ReleaseView(other);
    return equal ? place : -1;
}

void CAccess::RemoveLive(const CRecord& record)
{
    // record must still have the content it was listed with; only then does MatchRecord tell
    // whether it is in the list.
    if (!MatchRecord(record)) {
        m_lastKnown = false;
        return;
    }
    const int32_t place = m_state == kUpToDate ? m_list.Find(record.GetNumber()) : -1;
    if (place >= 0) {
        m_list.Delete(place);
        m_lastPosition = place;
        m_lastKnown = true;
    } else {
        m_lastKnown = false;
    }
    // The count follows even when the list is stale and the place unknown.
    if (m_length > 0)
        --m_length;
    NotifyCursors();
}

void CAccess::InsertLive(const CRecord& record)
{
    if (!MatchRecord(record)) {
        m_lastKnown = false;
        return;
    }
    if (m_state == kUpToDate) {
        // Inserting in front of the equal record that was found keeps the keys in order; among
        // equals the numbers need not ascend as they do after BuildList.
        const int32_t place = InsertionPlace(record, true);
        m_list.Insert(place, record.GetNumber());
        m_lastPosition = place;
        m_lastKnown = true;
    } else {
        m_lastKnown = false;
    }
    ++m_length;
    NotifyCursors();
}

void CAccess::NotifyCursors()
{
    for (CCursor* cursor : m_cursors)
        cursor->SetRefresh();
}

// ---- storing

void CAccess::CopyFrom(const CAccess& other)
{
    if (&other == this)
        return;
    // m_cursors, m_private and the registration are left out, as they belong to this object and
    // not to the definition.
    m_name = other.m_name;
    std::memcpy(m_criteria, other.m_criteria, sizeof m_criteria);
    std::memcpy(m_keys, other.m_keys, sizeof m_keys);
    m_number = other.m_number;
    m_criteriaUsed = other.m_criteriaUsed;
    m_keysUsed = other.m_keysUsed;
    m_list.Copy(other.m_list);
    m_length = other.m_length;
    m_state = other.m_state;
    m_lastPosition = other.m_lastPosition;
    m_lastKnown = other.m_lastKnown;
    NotifyCursors();
}

bool CAccess::SameDefinition(const CAccess& other) const
{
    // Deleted slots still hold old fields and values, so empty ones must count as equal whatever
    // they contain. The name is not compared.
    for (int rank = 0; rank < kMaxKeys; ++rank) {
        const SortKey &a = m_keys[rank], &b = other.m_keys[rank];
        if ((a.flags != 0) != (b.flags != 0) || (a.flags != 0 && (a.field != b.field || a.flags != b.flags)))
            return false;
    }
    for (int rank = 0; rank < kMaxCriteria; ++rank) {
        const ExtractDescr &a = m_criteria[rank], &b = other.m_criteria[rank];
        if ((a.type != 0) != (b.type != 0))
            return false;
        if (a.type == 0)
            continue;
        if (a.element != b.element || a.field != b.field || a.flags != b.flags || a.type != b.type)
            return false;
        const bool sameValue = a.type == FIELDSTRING   ? std::strncmp(a.text, b.text, sizeof a.text) == 0
                               : a.type == FIELDSHORT  ? a.shortValue == b.shortValue
                               : a.type == FIELDLONG   ? a.longValue == b.longValue
                               : a.type == FIELDDOUBLE ? a.doubleValue == b.doubleValue
                                                       : std::memcmp(a.fractWords, b.fractWords, 8) == 0;
        if (!sameValue)
            return false;
    }
    return true;
}

int16_t CAccess::PutAccess(int16_t& n)
{
    if (m_number >= 0) {
        CAccess* stored = m_database->StoredAccess(m_number);
        // With the same definition, the stored list is the one kept current by the database. It is
        // taken over before CopyFrom writes everything back, or an older private list would
        // replace it. With a changed definition, the stored access receives this one's list and
        // state.
        if (stored && SameDefinition(*stored)) {
            m_state = stored->m_state;
            if (m_state == kUpToDate) {
                m_list.Copy(stored->m_list);
                m_length = stored->m_length;
            }
        }
        if (stored) {
            stored->CopyFrom(*this);
            n = m_number;
            return kGralmOk;
        }
    }
    const int16_t slot = m_database->TakeAccessSlot();
    if (slot < 0)
        return kGralmNoFreeAccess;
    m_number = slot;
    m_database->StoreAccess(slot, *this);
    n = slot;
    return kGralmOk;
}

int16_t CAccess::GetAccess(int16_t n)
{
    return m_database->LoadAccess(n, *this);
}

int16_t CAccess::Detach()
{
    // From here on BuildList works from the definition held here and PutAccess takes a new slot;
    // the stored access stays as it is.
    if (m_number < 0)
        return kGralmDetached;
    m_number = -1;
    return kGralmOk;
}

std::string CAccess::Block(int32_t stamp) const
{
    // Layout: 4-byte tag, 24-byte header, 50-byte name, then the packed criteria and keys up to
    // the highest ranks used. Two criteria and one key give 4 + 24 + 50 + 464 + 8 = 550 bytes.
    std::string block = "accs";
    uint8_t header[24] = {};
    gralm::PutWord(header, uint16_t(m_criteriaUsed));
    gralm::PutWord(header + 2, uint16_t(m_keysUsed));
    gralm::PutWord(header + 4, uint16_t(m_number));
    gralm::PutWord(header + 6, 0xFFFF);
    gralm::PutLong(header + 8, stamp);
    gralm::PutLong(header + 12, m_length);
    block.append(reinterpret_cast<const char*>(header), sizeof header);
    char name[50] = {};
    std::memcpy(name, m_name.data(), std::min(m_name.size(), sizeof name - 1));
    block.append(name, sizeof name);
    block.append(reinterpret_cast<const char*>(m_criteria), sizeof(ExtractDescr) * size_t(m_criteriaUsed));
    block.append(reinterpret_cast<const char*>(m_keys), sizeof(SortKey) * size_t(m_keysUsed));
    return block;
}

std::string CAccess::ListPath() const
{
    // An empty path means no list file: the access has no number, or ListFolder has no folder to
    // offer. Number 26 in folder data/stock.$bc gives data/stock.$bc/acc1a.acc.
    if (m_number < 0)
        return std::string();
    const std::string folder = m_database->ListFolder();
    if (folder.empty())
        return std::string();
    char file[16];
    std::snprintf(file, sizeof file, "/acc%02x.acc", unsigned(m_number));
    return folder + file;
}
