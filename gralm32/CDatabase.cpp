/*
 * Holds the records, field definitions and stored accesses of one database and keeps them in step.
 * m_table maps a record number to its block; readers get a copy from GetRecord32 or a shared,
 * counted view from GetView. StoreRecord and DeleteRecord take the old content out of the accesses
 * in m_live before the block changes, and StoreRecord puts the new content in afterwards. A unique
 * field has its own access sorted by that field, which serves the duplicate check and FindRecord.
 * m_tableLock is not recursive, so GetView and ReleaseView must not be called while it is held.
 */
#include "gralm32/CDatabase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gralm32/CAccess.h"
#include "gralm32/CRecord.h"
#include "gralm32/GralmReport.h"
#include "gralm32/GralmState.h"
#include "gralm32/GralmStatus.h"
#include "kestrom/WaitDlg.h"

void CDatabase::SetMaxRecords(int32_t n)
{
    GRALM_ASSERT(n <= GralmState::kMaxRecordsLimit, gralm::kModuleDatabase);
    // The constructor reads this value to size its table, so a change reaches only databases
    // created afterwards. Zero and negative values are ignored.
    if (n <= GralmState::kMaxRecordsLimit && n > 0)
        GralmState::Get().maxRecords = n;
}

void CDatabase::SetDebugFile(const char* path, int level)
{
    GralmState& state = GralmState::Get();
    state.debugFile = path ? path : "";
    state.debugLevel = level;
    if (!state.debugFile.empty()) {
        // Opening for writing creates the file or empties an old one. A null or empty path touches
        // no file.
        if (FILE* f = std::fopen(state.debugFile.c_str(), "w"))
            std::fclose(f);
    }
}

CDatabase::CDatabase()
    : m_table(size_t(GralmState::Get().maxRecords))
{
}

CDatabase::~CDatabase()
{
    // The destructor of an access takes it out of m_live, so the accesses are destroyed here,
    // while the other members still exist.
    for (auto& access : m_accesses)
        access.reset();
}

void CDatabase::SetName(const char* path)
{
    const std::string name = path ? path : "";
    if (name.size() > kMaxFileName)
        gralm::FatalError("Database filename too long", gralm::kModuleDatabase, __LINE__);
    m_name = name;
}

// ---- fields

int16_t CDatabase::CreateField(int16_t field, const char* name, int16_t type, int unique, int slow, int array,
                               const void* user, int16_t userLength)
{
    if (field < 0 || field >= gralm::kMaxFields)
        gralm::FatalError("CreateField: rang de champ hors limites", gralm::kModuleDatabase, __LINE__);
    // The index of a unique field sorts by one value per record, which an array field could not
    // offer.
    if (unique && array)
        return kGralmUniqueArray;
    FieldAttributes& f = m_header.fields[field];
    // Read before the attributes are overwritten: these tell whether the field is new to the count
    // and whether it has an index to keep or drop.
    const bool wasDefined = f.type != FIELDUNDEFINED;
    const bool wasUnique = wasDefined && f.unique != 0;
    std::memset(f.name, 0, sizeof f.name);
    std::strncpy(f.name, name ? name : "", gralm::kMaxFieldName);
    f.type = type;
    f.unique = int16_t(unique != 0);
    f.slow = int16_t(slow != 0);
    f.array = int16_t(array != 0);
    f.userLength = userLength > 0 ? userLength : 0;
    if (userLength > 0 && user)
        m_userData[size_t(field)].Set(field, user, userLength);
    if (!wasDefined) {
        ++m_header.fieldCount;
        f.uniqueAccess = -1;
    }
    if (!unique) {
        // A field that is no longer unique gives its slot back; otherwise its index would go on
        // being updated.
        if (wasUnique && f.uniqueAccess >= 0)
            DelAccess(f.uniqueAccess);
        f.uniqueAccess = -1;
        return kGralmOk;
    }
    // An intact index is kept. When its slot is empty or holds another access, UniqueAccessOf
    // returns null and a new index is made.
    if (wasUnique && UniqueAccessOf(field))
        return kGralmOk;
    return MakeUniqueAccess(field);
}

// The "_UNIQ_" access indexing a unique field: no criteria, the field as its
// only key.
int16_t CDatabase::MakeUniqueAccess(int16_t field)
{
    FieldAttributes& f = m_header.fields[field];
    char name[64];
    std::snprintf(name, sizeof name, "_UNIQ_%03d_%s", int(field), f.name);
    // This private access is only a template: PutAccess stores a registered copy in a free slot,
    // and that copy follows the record changes. SortSet marks it out of date, so its list is built
    // at the first search.
    CAccess access(this, 1);
    // SetName refuses more than 49 characters, so a long field name is cut; the prefix and the
    // field number come first and survive.
    access.SetName(std::string(name).substr(0, CAccess::kMaxName).c_str());
    access.SortSet(0, field, CAccess::kUniqueKeyFlags);
    int16_t n = -1;
    if (access.PutAccess(n) != kGralmOk) {
        f.uniqueAccess = -1;
        return kGralmNoFreeUniqueAccess;
    }
    f.uniqueAccess = n;
    return kGralmOk;
}

int16_t CDatabase::CreateField(int16_t field, const char* name, int16_t type, int unique, int slow,
                               const void* user, int16_t userLength)
{
    return CreateField(field, name, type, unique, slow, 0, user, userLength);
}

int16_t CDatabase::GetField(int16_t field, FieldAttributes*& attributes)
{
    if (GetFieldType(field) == FIELDUNDEFINED)
        return kGralmFieldAbsent;
    // Points into the header itself, so writing through it changes the definition.
    attributes = &m_header.fields[field];
    return kGralmOk;
}

int16_t CDatabase::GetFieldUser(int16_t field, const uint8_t*& data, int16_t& length) const
{
    if (GetFieldType(field) == FIELDUNDEFINED)
        return kGralmFieldAbsent;
    int16_t number = 0;
    return m_userData[size_t(field)].Get(number, data, length) ? int16_t(kGralmOk)
                                                               : int16_t(kGralmNoUserData);
}

int16_t CDatabase::GetFieldType(int16_t field) const
{
    // Field numbers and type codes out of range both become FIELDUNDEFINED, which leaves callers a
    // single test.
    if (field < 0 || field >= gralm::kMaxFields)
        return FIELDUNDEFINED;
    const int16_t type = m_header.fields[field].type;
    return type >= FIELDUNDEFINED && type <= FIELDDOUBLE ? type : int16_t(FIELDUNDEFINED);
}

int CDatabase::GetFieldSize(int16_t field) const
{
    return gralm::TypeSize(GetFieldType(field));
}

const char* CDatabase::GetFieldName(int16_t field) const
{
    return field >= 0 && field < gralm::kMaxFields ? m_header.fields[field].name : "";
}

int CDatabase::IsUnique(int16_t field) const
{
    return GetFieldType(field) != FIELDUNDEFINED && m_header.fields[field].unique != 0;
}

int CDatabase::IsSlow(int16_t field) const
{
    return GetFieldType(field) != FIELDUNDEFINED && m_header.fields[field].slow != 0;
}

int CDatabase::IsArray(int16_t field) const
{
    return GetFieldType(field) != FIELDUNDEFINED && m_header.fields[field].array != 0;
}

int16_t CDatabase::GetFieldStatus(int16_t, int32_t& count) const
{
    count = 0;
    return kGralmOk;
}

void CDatabase::GetInfoRecords(int32_t& added, int32_t& rewritten, int32_t& deleted) const
{
    added = m_added;
    rewritten = m_rewritten;
    deleted = m_deleted;
}

// ---- records

CRecord* CDatabase::NewRecord()
{
    return new CRecord(this, CRecord::kNoNumber, nullptr, 0, 1);
}

CRecord* CDatabase::NewRecordFromBody(const std::string& body)
{
    return new CRecord(this, CRecord::kNoNumber, reinterpret_cast<const uint8_t*>(body.data()), body.size(),
                       1);
}

bool CDatabase::HasRecord(int32_t n) const
{
    return n >= 0 && size_t(n) < m_table.size() && m_table[size_t(n)];
}

std::string CDatabase::RecordBody(int32_t n) const
{
    // A view in use is refreshed at each store, so its body can stand in for the block. n must
    // pass HasRecord first, as the table is indexed without a check.
    const auto view = m_views.find(n);
    if (view != m_views.end())
        return view->second.record->BodyBytes();
    return CPageStorage::BlockBody(m_table[size_t(n)]);
}

int16_t CDatabase::GetRecord32(CRecord*& record, int32_t n)
{
    std::string body;
    {
        // The lock ends with this block: the body is copied out under it, and the record is then
        // built from bytes that a later store cannot change.
        std::lock_guard<std::mutex> lock(m_tableLock);
        if (!HasRecord(n))
            gralm::FatalError("GetRecord:: rh == NULL_HANDLE", gralm::kModuleDatabase, __LINE__);
        body = RecordBody(n);
    }
    record = new CRecord(this, n, reinterpret_cast<const uint8_t*>(body.data()), body.size(), 0);
    return kGralmOk;
}

void CDatabase::TrashRecord(CRecord* record)
{
    delete record;
}

const CRecord* CDatabase::GetView(int32_t n)
{
    std::lock_guard<std::mutex> lock(m_tableLock);
    if (!HasRecord(n))
        return nullptr;
    // The first caller creates the entry and fills it from the block; later ones share the record
    // and only raise users. Each view that is not null needs one ReleaseView.
    View& view = m_views[n];
    if (!view.record) {
        const std::string body = CPageStorage::BlockBody(m_table[size_t(n)]);
        view.record.reset(
            new CRecord(this, n, reinterpret_cast<const uint8_t*>(body.data()), body.size(), -1));
    }
    ++view.users;
    return view.record.get();
}

void CDatabase::ReleaseView(const CRecord* view)
{
    if (!view)
        return;
    std::lock_guard<std::mutex> lock(m_tableLock);
    const auto it = m_views.find(view->GetNumber());
    // The last user erases the view, and the record it points to is destroyed with it. The pointer
    // test passes over a record that is not the one filed under its number.
    if (it != m_views.end() && it->second.record.get() == view && --it->second.users == 0)
        m_views.erase(it);
}

// Views in use follow a change of their record; unused ones are dropped.
void CDatabase::RefreshView(int32_t n)
{
    // Takes no lock: the caller must already hold m_tableLock.
    const auto it = m_views.find(n);
    if (it == m_views.end())
        return;
    // If the record was deleted while someone reads its view, the view keeps the old body until it
    // is released.
    if (it->second.users == 0 || !HasRecord(n)) {
        if (it->second.users == 0)
            m_views.erase(it);
        return;
    }
    const std::string body = CPageStorage::BlockBody(m_table[size_t(n)]);
    // The CRecord object stays the same, so views already handed out show the new body.
    it->second.record->m_body = CHandle(uint32_t(body.size()));
    std::memcpy(it->second.record->m_body.Lock(), body.data(), body.size());
}

int16_t CDatabase::StoreRecord(CRecord& record, bool assign, bool checkOnly, int16_t& uniqueField)
{
    int32_t n = record.m_number;
    if (n != CRecord::kNoNumber && (n < 0 || size_t(n) >= m_table.size()))
        return kGralmTooManyRecords;
    // A given number that is free counts as new, so a deleted record can be stored again under its
    // old number.
    const bool isNew = n == CRecord::kNoNumber || !HasRecord(n);
    // The unique indexes are made current before the record leaves them, so
    // that a rebuild during the check cannot count it twice.
    std::vector<std::pair<int16_t, CAccess*>> uniques;
    for (int16_t field = 0; field < gralm::kMaxFields; ++field) {
        // A record without the field is not checked against its index, so any number of records
        // may lack a unique field.
        CAccess* index = IsUnique(field) && record.FieldPresent(field) ? UniqueAccessOf(field) : nullptr;
        if (index) {
            if (index->m_state != CAccess::kUpToDate)
                index->BuildList();
            uniques.emplace_back(field, index);
        }
    }
    // The old content leaves the lists first; otherwise a record rewritten with its unique value
    // unchanged would meet itself in the check.
    const CRecord* before = isNew ? nullptr : GetView(n);
    if (before)
        for (CAccess* access : m_live)
            access->RemoveLive(*before);
    for (const auto& [field, index] : uniques) {
        const int32_t place = index->FindEqual(record);
        if (place >= 0 && index->ListAt(place) != n) {
            // The store is refused and the table has not changed, so the old content goes back
            // into the lists.
            if (before)
                for (CAccess* access : m_live)
                    access->InsertLive(*before);
            ReleaseView(before);
            uniqueField = field;
            return kGralmDuplicateUnique;
        }
    }
    // A mere check ends here, before anything is written, and returns the old content to the lists
    // in the same way.
    if (checkOnly) {
        if (before)
            for (CAccess* access : m_live)
                access->InsertLive(*before);
        ReleaseView(before);
        return kGralmOk;
    }
    ReleaseView(before);
    {
        std::lock_guard<std::mutex> lock(m_tableLock);
        if (n == CRecord::kNoNumber) {
            // Takes the lowest free number: with 0, 1 and 3 in use the record gets 2. Only a new
            // record comes here, so with a full table there is no old content to put back.
            n = 0;
            while (size_t(n) < m_table.size() && m_table[size_t(n)])
                ++n;
            if (size_t(n) >= m_table.size())
                return kGralmTooManyRecords;  // every number in use: nothing stored
        }
        const std::string body = record.BodyBytes();
        m_table[size_t(n)] = m_pages.Store(n, reinterpret_cast<const uint8_t*>(body.data()),
                                           uint32_t(body.size()), m_table[size_t(n)]);
        RefreshView(n);
        if (isNew) {
            ++m_header.recordCount;
            ++m_usedEntries;
            ++m_added;
        } else {
            ++m_rewritten;
        }
        // Only raised here; DeleteRecord does not lower it.
        if (n > m_header.highest)
            m_header.highest = n;
    }
    uniqueField = -1;
    // Without assign, a new record keeps kNoNumber, so storing the same object again makes a
    // second record.
    if (assign || record.m_number != CRecord::kNoNumber) {
        record.m_number = n;
        record.m_modified = 0;
    }
    // The view gives the accesses the content as stored. The locked block must have ended by now,
    // because GetView takes m_tableLock itself.
    if (const CRecord* after = m_live.empty() ? nullptr : GetView(n)) {
        for (CAccess* access : m_live)
            access->InsertLive(*after);
        ReleaseView(after);
    }
    CheckRecordCount();
    return kGralmOk;
}

int16_t CDatabase::DeleteRecord(CRecord& record)
{
    const int32_t n = record.m_number;
    if (!HasRecord(n))
        return kGralmDetached;
    // The lists must lose the record while its content can still be read, since RemoveLive matches
    // against it.
    if (const CRecord* before = m_live.empty() ? nullptr : GetView(n)) {
        for (CAccess* access : m_live)
            access->RemoveLive(*before);
        ReleaseView(before);
    }
    std::lock_guard<std::mutex> lock(m_tableLock);
    m_pages.Free(m_table[size_t(n)]);
    m_table[size_t(n)] = CPageStorage::BlockRef{};
    // Comes after the table entry is cleared, so that HasRecord already says no and a view still
    // in use is left alone.
    RefreshView(n);
    --m_header.recordCount;
    --m_usedEntries;
    ++m_deleted;
    CheckRecordCount();
    return kGralmOk;
}

// Makes the record a copy of the stored record whose unique long field holds
// value, through the field's unique access, or by a scan when it has none.
int16_t CDatabase::FindRecord(CRecord& record, int16_t field, int32_t value)
{
    if (GetFieldType(field) == FIELDUNDEFINED)
        return kGralmFieldAbsent;
    if (!IsUnique(field))
        return kGralmNotUnique;
    int32_t found = -1;
    if (CAccess* index = UniqueAccessOf(field)) {
        // The probe carries only the searched field. That is enough for FindEqual, because the
        // field is the index's only key.
        std::unique_ptr<CRecord> probe(NewRecord());
        probe->CreateField(field, value);
        const int32_t place = index->FindEqual(*probe);
        if (place >= 0)
            found = index->ListAt(place);
    } else {
        for (int32_t n : StorageOrder()) {
            const CRecord* view = GetView(n);
            int32_t v = 0;
            if (view && view->GetFieldPtr(field, &v) == kGralmOk && v == value)
                found = n;
            ReleaseView(view);
            if (found >= 0)
                break;
        }
    }
    if (found < 0)
        return kGralmValueNotFound;
    const std::string body = RecordBody(found);
    // The caller's object is turned into the stored record: body and number are replaced, and what
    // it held before is lost.
    record.m_database = this;
    record.m_body = CHandle(uint32_t(body.size()));
    std::memcpy(record.m_body.Lock(), body.data(), body.size());
    record.m_number = found;
    record.m_modified = 0;
    return kGralmOk;
}

// ---- accesses

void CDatabase::RegisterAccess(CAccess* access)
{
    if (m_live.size() < size_t(gralm::kMaxAccesses))
        m_live.push_back(access);
}

void CDatabase::UnregisterAccess(CAccess* access)
{
    m_live.erase(std::remove(m_live.begin(), m_live.end(), access), m_live.end());
}

CAccess* CDatabase::StoredAccess(int16_t n) const
{
    return n >= 0 && n < gralm::kMaxAccesses ? m_accesses[size_t(n)].get() : nullptr;
}

CAccess* CDatabase::LookupAccess(int16_t n, int16_t& status) const
{
    if (n < 0 || n >= gralm::kMaxAccesses) {
        status = kGralmAccessOutOfRange;
        return nullptr;
    }
    // status separates a number out of range from an empty slot; both give a null pointer.
    status = m_accesses[size_t(n)] ? kGralmOk : kGralmNoSuchAccess;
    return m_accesses[size_t(n)].get();
}

int16_t CDatabase::TakeAccessSlot()
{
    int16_t slot = -1;
    // LoadAccess leaves the number it failed to load here, so GetAccess(7) on an empty slot,
    // followed by PutAccess of an access without a number, stores it under 7. If that slot has
    // been filled meanwhile, the lowest free one is taken. The wish lasts for one call.
    if (m_pendingSlot >= 0 && m_pendingSlot < gralm::kMaxAccesses && !m_accesses[size_t(m_pendingSlot)])
        slot = m_pendingSlot;
    for (int16_t n = 0; slot < 0 && n < gralm::kMaxAccesses; ++n)
        if (!m_accesses[size_t(n)])
            slot = n;
    m_pendingSlot = -1;
    return slot;
}

void CDatabase::StoreAccess(int16_t slot, const CAccess& access)
{
    // Not private, so the stored copy is registered for live updates. CopyFrom also brings the
    // number of the source, which is why slot is set after it. The slot must be free, as
    // accessCount is raised without a check.
    auto stored = std::make_unique<CAccess>(this, 0);
    stored->CopyFrom(access);
    stored->m_number = slot;
    m_accesses[size_t(slot)] = std::move(stored);
    ++m_header.accessCount;
}

int16_t CDatabase::LoadAccess(int16_t n, CAccess& into)
{
    // Worked out as an int, so that -32768 becomes 32768 and meets the range check instead of
    // overflowing.
    const int slot = n < 0 ? -int(n) : n;
    if (slot >= gralm::kMaxAccesses)
        gralm::FatalError("CDatabase::GetAccess: rank > MAXACCESS", gralm::kModuleDatabase, __LINE__);
    m_pendingSlot = int16_t(slot);
    const CAccess* stored = m_accesses[size_t(slot)].get();
    if (!stored)
        return kGralmNoSuchAccess;
    // The index of a unique field is hidden from a plain number; the negative form reaches it, so
    // -5 loads slot 5 where 5 is refused.
    if (n >= 0 && std::strncmp(stored->GetName(), "_UNIQ_", 6) == 0)
        return kGralmNoSuchAccess;
    into.CopyFrom(*stored);
    m_pendingSlot = -1;
    return kGralmOk;
}

// The field's unique access: a "_UNIQ_" access with the field as key 0.
CAccess* CDatabase::UniqueAccessOf(int16_t field) const
{
    const CAccess* access = StoredAccess(m_header.fields[field].uniqueAccess);
    // The slot number in the header is not proof enough: DelAccess can have emptied the slot and
    // another access can have taken it, so name and key are checked as well.
    if (!access || std::strncmp(access->GetName(), "_UNIQ_", 6) != 0 || access->m_keys[0].field != field ||
        access->m_keys[0].flags == 0)
        return nullptr;
    return const_cast<CAccess*>(access);
}

int16_t CDatabase::DelAccess(int16_t n)
{
    if (n >= gralm::kMaxAccesses || n < 0)
        gralm::FatalError("CDatabase::DelAccess: rank > MAXACCESS", gralm::kModuleDatabase, __LINE__);
    if (!m_accesses[size_t(n)])
        return kGralmNoSuchAccess;
    // The destructor unregisters the access and makes its cursors forget it. The uniqueAccess of a
    // field is not reset here; callers do that.
    m_accesses[size_t(n)].reset();
    --m_header.accessCount;
    return kGralmOk;
}

int16_t CDatabase::GetAccessName(int16_t n, std::string& name) const
{
    int16_t status = kGralmOk;
    const CAccess* access = LookupAccess(n, status);
    if (access)
        name = access->GetName();
    return status;
}

int16_t CDatabase::DeleteField(int16_t field)
{
    if (GetFieldType(field) == FIELDUNDEFINED)
        return kGralmNotFound;
    // The records are rewritten while the field is still defined. With its type already gone,
    // MatchCriterion would reject their old content in a criterion on its value, and RemoveLive
    // would leave them in the list.
    const std::vector<int32_t> records = StorageOrder();
    Progress(3, GetFieldName(field), int32_t(records.size()), 0);
    for (size_t i = 0; i < records.size(); ++i) {
        CRecord* copy = nullptr;
        GetRecord32(copy, records[i]);
        if (copy->DeleteField(field) == kGralmOk) {
            int16_t unused = -1;
            copy->PutRecord(unused, 1);
        }
        TrashRecord(copy);
        if (i % 4 == 0)
            Progress(3, nullptr, int32_t(records.size()), int32_t(i));
    }
    Progress(-1, nullptr, 0, 0);
    FieldAttributes& f = m_header.fields[field];
    const bool wasUnique = f.unique != 0;
    std::memset(f.name, 0, sizeof f.name);
    f.type = FIELDUNDEFINED;
    if (wasUnique && f.uniqueAccess >= 0 && StoredAccess(f.uniqueAccess))
        DelAccess(f.uniqueAccess);
    f.uniqueAccess = -1;
    f.unique = 0;
    m_userData[size_t(field)].Clear();
    // Stored accesses must not go on using the field. Both deletes mark the list out of date, so
    // the next build works without that key or criterion.
    for (auto& access : m_accesses) {
        if (!access)
            continue;
        for (int16_t rank = 0; rank < CAccess::kMaxKeys; ++rank)
            if (access->m_keys[rank].flags != 0 && access->m_keys[rank].field == field)
                access->SortDelete(rank);
        for (int16_t rank = 0; rank < CAccess::kMaxCriteria; ++rank)
            if (access->m_criteria[rank].type != 0 && access->m_criteria[rank].field == field)
                access->ExtractDelete(rank);
    }
    return kGralmOk;
}

// The progress window of a long operation: opened at its first call above
// the threshold, advanced by the later ones, closed by operation -1.
void CDatabase::Progress(int operation, const char* name, int32_t range, int32_t position) const
{
    if (operation < 0) {
        WaitDlgClose(m_progress);
        m_progress = nullptr;
        return;
    }
    // The size of the job decides, not the position, so a short one shows no window. The name is
    // used only at opening, which is why later calls pass null.
    if (range <= kProgressThreshold)
        return;
    if (!m_progress) {
        m_progress = WaitDlgOpen();
        WaitDlgSetOper(m_progress, operation, name);
        WaitDlgSetRange(m_progress, range);
    }
    WaitDlgSetProgress(m_progress, position);
}

std::string CDatabase::ListFolder() const
{
    const size_t slash = m_name.find_last_of("/\\");
    const size_t dot = m_name.rfind('.');
    // Only a dot in the last part of the path, with something after it, counts as an extension:
    // data/stock.abc gives data/stock.$bc, while data.v1/stock and stock. give an empty string,
    // and ListPath then has no file.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 >= m_name.size())
        return std::string();
    std::string folder = m_name;
    folder[dot + 1] = '$';
    return folder;
}

void CDatabase::CheckRecordCount()

{
    // m_usedEntries goes up and down with the filled entries of m_table, so it wins over the
    // header's count, which is set to it after the report.
    if (m_usedEntries != m_header.recordCount) {
        gralm::ReportError("CDatabase::Nombre de records faux !", gralm::kModuleDatabase, __LINE__);
        m_header.recordCount = m_usedEntries;
    }
}
