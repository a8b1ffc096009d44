#include "gralm32/CDatabase.h"

#include <cstdio>
#include <cstring>

#include "gralm32/CRecord.h"
#include "gralm32/GralmReport.h"
#include "gralm32/GralmState.h"
#include "gralm32/GralmStatus.h"

void CDatabase::SetMaxRecords(int32_t n)
{
    GRALM_ASSERT(n <= GralmState::kMaxRecordsLimit, gralm::kModuleDatabase);
    if (n <= GralmState::kMaxRecordsLimit && n > 0)
        GralmState::Get().maxRecords = n;
}

void CDatabase::SetDebugFile(const char* path, int level)
{
    GralmState& state = GralmState::Get();
    state.debugFile = path ? path : "";
    state.debugLevel = level;
    if (!state.debugFile.empty()) {
        if (FILE* f = std::fopen(state.debugFile.c_str(), "w"))
            std::fclose(f);
    }
}

CDatabase::CDatabase()
    : m_table(size_t(GralmState::Get().maxRecords))
{
}

CDatabase::~CDatabase() = default;

// ---- fields

int16_t CDatabase::CreateField(int16_t field, const char* name, int16_t type, int unique, int slow, int array,
                               const void* user, int16_t userLength)
{
    if (field < 0 || field >= gralm::kMaxFields)
        gralm::FatalError("CreateField: rang de champ hors limites", gralm::kModuleDatabase, __LINE__);
    if (unique && array)
        return kGralmUniqueArray;
    FieldAttributes& f = m_header.fields[field];
    const bool wasDefined = f.type != FIELDUNDEFINED;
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
    const auto view = m_views.find(n);
    if (view != m_views.end())
        return view->second.record->BodyBytes();
    return CPageStorage::BlockBody(m_table[size_t(n)]);
}

int16_t CDatabase::GetRecord32(CRecord*& record, int32_t n)
{
    std::string body;
    {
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
    if (it != m_views.end() && it->second.record.get() == view && --it->second.users == 0)
        m_views.erase(it);
}

int16_t CDatabase::StoreRecord(CRecord& record, bool assign, bool checkOnly, int16_t& uniqueField)
{
    if (checkOnly)
        return kGralmOk;
    std::lock_guard<std::mutex> lock(m_tableLock);
    int32_t n = record.m_number;
    const bool isNew = n == CRecord::kNoNumber || !HasRecord(n);
    if (n == CRecord::kNoNumber) {
        n = 0;
        while (size_t(n) < m_table.size() && m_table[size_t(n)])
            ++n;
        if (size_t(n) >= m_table.size())
            return kGralmTooManyRecords;  // every number in use: nothing stored
    } else if (n < 0 || size_t(n) >= m_table.size()) {
        return kGralmTooManyRecords;
    }
    const std::string body = record.BodyBytes();
    m_table[size_t(n)] = m_pages.Store(n, reinterpret_cast<const uint8_t*>(body.data()),
                                       uint32_t(body.size()), m_table[size_t(n)]);
    m_views.erase(n);
    if (isNew) {
        ++m_header.recordCount;
        ++m_usedEntries;
        ++m_added;
    } else {
        ++m_rewritten;
    }
    if (n > m_header.highest)
        m_header.highest = n;
    uniqueField = -1;
    if (assign || record.m_number != CRecord::kNoNumber) {
        record.m_number = n;
        record.m_modified = 0;
    }
    CheckRecordCount();
    return kGralmOk;
}

int16_t CDatabase::DeleteRecord(CRecord& record)
{
    std::lock_guard<std::mutex> lock(m_tableLock);
    const int32_t n = record.m_number;
    if (!HasRecord(n))
        return kGralmDetached;
    m_pages.Free(m_table[size_t(n)]);
    m_table[size_t(n)] = CPageStorage::BlockRef{};
    m_views.erase(n);
    --m_header.recordCount;
    --m_usedEntries;
    ++m_deleted;
    CheckRecordCount();
    return kGralmOk;
}

void CDatabase::CheckRecordCount()
{
    if (m_usedEntries != m_header.recordCount) {
        gralm::ReportError("CDatabase::Nombre de records faux !", gralm::kModuleDatabase, __LINE__);
        m_header.recordCount = m_usedEntries;
    }
}
