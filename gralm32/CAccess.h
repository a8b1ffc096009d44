#pragma once
// A query of a database: up to 30 extract criteria that a record must all
// satisfy, up to 10 sort keys, and the matching record numbers in sort order,
// kept up to date as records are stored and deleted. A database stores up to
// 250 of them by number, with their lists in list files beside it.
#include <cstdint>
#include <string>
#include <vector>

#include "gralm32/CRecordNumberList.h"
#include "gralm32/Fract64.h"

class CCursor;
class CDatabase;
class CRecord;

#pragma pack(push, 1)
// One extract criterion, 232 bytes, as the file holds it.
struct ExtractDescr {
    int16_t field;
    int16_t type;  // 0 empty slot, else the field's type
    uint32_t flags;
    char text[180];
    int16_t shortValue;
    int32_t longValue;
    uint32_t fractWords[2];  // low word first
    double doubleValue;
    int16_t element;  // short criteria: -1 any element
    uint8_t reserved[16];
    uint32_t marker;
};
struct SortKey {
    int16_t field;
    uint32_t flags;
    int16_t type;
};
#pragma pack(pop)
static_assert(sizeof(ExtractDescr) == 232);
static_assert(sizeof(SortKey) == 8);

class CAccess {
public:
    static constexpr int kMaxCriteria = 30;
    static constexpr int kMaxKeys = 10;
    static constexpr size_t kMaxName = 49;
    static constexpr size_t kMaxPattern = 179;
    static constexpr uint32_t kCriterionMarker = 0x2BC433DD;
    // Criterion operations (the flags' low byte) and text folding bits.
    static constexpr uint32_t kEqual = 1, kDifferent = 2, kLess = 4, kLessEqual = 8, kGreater = 16,
                              kGreaterEqual = 32, kAbsent = 0x40, kPresent = 0x80;
    static constexpr uint32_t kKeyDescending = 0x2;
    static constexpr uint32_t kUniqueKeyFlags = 0x101;
    // List states.
    static constexpr int kNotBuilt = 0, kOutOfDate = -1, kUpToDate = 1;

    CAccess(CDatabase* database, int isPrivate);
    ~CAccess();
    CAccess(const CAccess&) = delete;
    CAccess& operator=(const CAccess&) = delete;

    const char* GetName() const { return m_name.c_str(); }
    void SetName(const char* name);

    int16_t ExtractSet(int16_t rank, int16_t field, uint32_t flags, const char* text);
    int16_t ExtractSet(int16_t rank, int16_t field, uint32_t flags, int16_t value, int16_t element);
    int16_t ExtractSet(int16_t rank, int16_t field, uint32_t flags, int32_t value);
    int16_t ExtractSet(int16_t rank, int16_t field, uint32_t flags, const Fract64& value);
    int16_t ExtractSet(int16_t rank, int16_t field, uint32_t flags, double value);
    int16_t ExtractGet(int16_t rank, ExtractDescr& criterion) const;
    int16_t ExtractDelete(int16_t rank);
    void ExtractFlush();
    int16_t SortSet(int16_t rank, int16_t field, uint32_t flags);
    int16_t SortGet(int16_t rank, int16_t& field, uint32_t& flags) const;
    int16_t SortDelete(int16_t rank);
    void SortFlush();

    int MatchRecord(const CRecord& record) const;
    int16_t UpdateAccess();
    int32_t NbOfRecords();
    int IsUpToDate() const { return m_state == kUpToDate; }
    int16_t PutAccess(int16_t& n);
    int16_t GetAccess(int16_t n);
    int16_t Detach();

    int16_t GetNumber() const { return m_number; }
    int32_t ListAt(int32_t i) const { return m_list.Get(i); }
    int ListState() const { return m_state; }
    bool LastPositionKnown() const { return m_lastKnown; }
    int32_t LastPosition() const { return m_lastPosition; }

    // Sorting order of two records by the keys: <0, 0 or >0.
    int Compare(const CRecord& a, const CRecord& b) const;
    // The list position of a record with these key values, -1 when none
    // (binary search of the up-to-date list).
    int32_t FindEqual(const CRecord& record);

private:
    friend class CDatabase;
    friend class CCursor;

    // Definition and list of another access (not its registrations).
    void CopyFrom(const CAccess& other);
    bool SameDefinition(const CAccess& other) const;
    void BuildList();
    void RemoveLive(const CRecord& record);
    void InsertLive(const CRecord& record);
    int32_t InsertionPlace(const CRecord& record, bool stopAtEqual);
    void NotifyCursors();
    ExtractDescr& Criterion(int16_t rank, int16_t field, uint32_t flags, int type, const char* typeName);
    void CriterionSet(int16_t rank, const ExtractDescr& before);
    bool MatchCriterion(const CRecord& record, const ExtractDescr& c) const;

    // The file block and list file.
    std::string Block(int32_t stamp) const;
    std::string ListPath() const;

    CDatabase* m_database;
    std::string m_name;
    ExtractDescr m_criteria[kMaxCriteria]{};
    SortKey m_keys[kMaxKeys]{};
    int16_t m_number = -1;
    int16_t m_criteriaUsed = 0;
    int16_t m_keysUsed = 0;
    CRecordNumberList m_list;
    int32_t m_length = 0;
    int m_state = kNotBuilt;
    int32_t m_lastPosition = 0;
    bool m_lastKnown = false;
    std::vector<CCursor*> m_cursors;
    bool m_private;
};
