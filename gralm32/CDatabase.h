#pragma once
// One database of the record engine, wholly in memory: up to 250 field
// definitions with their user data, the records (numbered, their bodies in
// the pages of CPageStorage, found through the record table), and the file
// header that the file form keeps byte for byte.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "gralm32/CFieldUserData.h"
#include "gralm32/CPageStorage.h"
#include "gralm32/GralmTypes.h"

class CAccess;
class CRecord;

#pragma pack(push, 1)
// One field descriptor of the header, 80 bytes.
struct FieldAttributes {
    char name[22];
    int16_t type;
    int16_t unique;
    int16_t slow;
    int16_t userLength;
    int16_t uniqueAccess;
    int16_t array;
    uint8_t reserved[46];
};
// The file header, 20,444 bytes (integers little-endian, as on this machine).
struct DatabaseHeader {
    uint8_t reserved0[30];
    FieldAttributes fields[gralm::kMaxFields];
    int16_t oldRecordCount;
    int16_t fieldCount;
    int16_t accessCount;
    int16_t oldHighest;
    uint16_t status;
    int32_t writeStamp;
    int32_t highest;
    int32_t recordCount;
    uint8_t reserved1[198];
    uint8_t reserved2[190];
    int32_t formatStamp;
};
#pragma pack(pop)
static_assert(sizeof(FieldAttributes) == 80);
static_assert(sizeof(DatabaseHeader) == 20444);

class CDatabase {
public:
    static constexpr uint32_t kFormatStamp = 0x2AB433EC;
    static constexpr uint32_t kFormatStampOld = 0x2AB433EA;
    static constexpr uint32_t kFormatStampOld2 = 0x2AB433EB;
    static constexpr int32_t kHighestRecordsLimit = 100010;
    static constexpr size_t kMaxFileName = 254;
    // Progress windows appear only above this many records.
    static constexpr int32_t kProgressThreshold = 5000;
    using UniqueCallback = std::function<void(int32_t)>;

    // Maximum record count of databases constructed afterwards (default
    // 32,767, at most 200,010: beyond, an assertion and no change).
    static void SetMaxRecords(int32_t n);
    // Creates or empties the named text file and records the level.
    static void SetDebugFile(const char* path, int level);

    CDatabase();
    ~CDatabase();
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    // ---- the file
    void SetName(const char* path);
    const char* GetName() const { return m_name.c_str(); }
    // Loads the file (a damaged one gives 214 and an empty database); with
    // resetCounters the added/rewritten/deleted counters start again; the
    // callback gets the unique long values of every record that needed repair.
    int16_t Read(bool resetCounters = false, const UniqueCallback& onRepairedUnique = {});
    // Writes the whole database through a temporary file renamed over it;
    // quick leaves the pages uncompacted and the list files alone.
    int Write(int quick);
    int32_t GetStamp() const { return m_header.writeStamp; }
    // Removes the field from every record, from the accesses and from the
    // definitions; 1 when it was not defined.
    int16_t DeleteField(int16_t field);

    // ---- accesses
    int16_t DelAccess(int16_t n);
    int16_t GetAccessName(int16_t n, std::string& name) const;
    // Stored access n, or nullptr with 205 (outside 0 to 249) or 204 (empty).
    CAccess* LookupAccess(int16_t n, int16_t& status) const;
    int16_t& NbOfAccess() { return m_header.accessCount; }
    void DumpAccesses() { }

    // ---- fields
    int16_t CreateField(int16_t field, const char* name, int16_t type, int unique, int slow, int array,
                        const void* user, int16_t userLength);
    int16_t CreateField(int16_t field, const char* name, int16_t type, int unique, int slow, const void* user,
                        int16_t userLength);
    int16_t GetField(int16_t field, FieldAttributes*& attributes);
    int16_t GetFieldUser(int16_t field, const uint8_t*& data, int16_t& length) const;
    int16_t GetFieldType(int16_t field) const;
    int GetFieldSize(int16_t field) const;
    const char* GetFieldName(int16_t field) const;
    int IsUnique(int16_t field) const;
    int IsSlow(int16_t field) const;
    int IsArray(int16_t field) const;
    int16_t GetFieldStatus(int16_t field, int32_t& count) const;
    int16_t& NbOfFields() { return m_header.fieldCount; }
    int16_t NbOfRecords() const { return int16_t(m_header.recordCount); }
    int32_t& NbOfRecords32() { return m_header.recordCount; }
    void GetInfoRecords(int32_t& added, int32_t& rewritten, int32_t& deleted) const;

    // ---- records
    CRecord* NewRecord();
    // A new record (no number, modified) holding a body read from a file.
    CRecord* NewRecordFromBody(const std::string& body);
    // A private writable copy of record n; no record n is a fatal error.
    int16_t GetRecord32(CRecord*& record, int32_t n);
    void TrashRecord(CRecord* record);
    // A shared read-only view of record n (nullptr when none), given back
    // with ReleaseView; views of one record are one object.
    const CRecord* GetView(int32_t n);
    void ReleaseView(const CRecord* view);
    bool HasRecord(int32_t n) const;
    int32_t MaxRecords() const { return int32_t(m_table.size()); }

    const DatabaseHeader& Header() const { return m_header; }
    const CPageStorage& Pages() const { return m_pages; }

private:
    friend class CAccess;
    friend class CCursor;
    friend class CRecord;
    // Stores a modified record (a new one under the lowest free number); with
    // checkOnly nothing is stored.
    int16_t StoreRecord(CRecord& record, bool assign, bool checkOnly, int16_t& uniqueField);
    int16_t DeleteRecord(CRecord& record);
    void CheckRecordCount();
    std::string RecordBody(int32_t n) const;
    void RefreshView(int32_t n);
    void Empty();
    int16_t ReadBytes(const std::string& bytes, const UniqueCallback& onRepairedUnique);
    int16_t ReadAccesses(const std::string& bytes, size_t& pos);
    int16_t ReadOldRecords(const std::string& bytes, size_t pos, const UniqueCallback& onRepairedUnique);
    void CheckLoadedBodies(const UniqueCallback& onRepairedUnique);
    void RemakeUniqueAccesses();
    void WriteListFile(const CAccess& access) const;
    int16_t FindRecord(CRecord& record, int16_t field, int32_t value);

    // Accesses: the registry of live ones, the stored ones by slot.
    void RegisterAccess(CAccess* access);
    void UnregisterAccess(CAccess* access);
    CAccess* StoredAccess(int16_t n) const;
    int16_t TakeAccessSlot();
    void StoreAccess(int16_t slot, const CAccess& access);
    int16_t LoadAccess(int16_t n, CAccess& into);
    CAccess* UniqueAccessOf(int16_t field) const;
    int16_t MakeUniqueAccess(int16_t field);
    std::vector<int32_t> StorageOrder() const { return m_pages.Records(m_table); }
    void Progress(int operation, const char* name, int32_t range, int32_t position) const;
    // The folder of the access list files, empty when the file name has no
    // extension.
    std::string ListFolder() const;

    struct View {
        std::unique_ptr<CRecord> record;
        int users = 0;
    };

    DatabaseHeader m_header{};
    std::array<CFieldUserData, gralm::kMaxFields> m_userData;
    CPageStorage m_pages;
    CPageStorage::RecordTable m_table;
    int32_t m_usedEntries = 0;
    std::map<int32_t, View> m_views;
    std::string m_name;
    std::array<std::unique_ptr<CAccess>, gralm::kMaxAccesses> m_accesses;
    std::vector<CAccess*> m_live;
    int16_t m_pendingSlot = -1;
    mutable void* m_progress = nullptr;  // the open progress window
    int32_t m_added = 0;
    int32_t m_rewritten = 0;
    int32_t m_deleted = 0;
    // Guards the record table and the pages; never taken twice by one call.
    std::mutex m_tableLock;
};
