#pragma once
// One record of a CDatabase as a program handles it: an object that owns a
// record body in a guarded block and reads and writes its typed fields.
//
// The body (little-endian): short field count, word capacity, word bytes
// used (6 when empty), then a directory of (short field, word data offset)
// sorted by field number, then the fields' data in the order they were made:
// a NUL-terminated text, a short, a long, a Fract64 (low word first), a
// double, or for arrays a short element count and the elements (string
// arrays: the count and the CStringArray block).
#include <cstdint>
#include <functional>
#include <string>

#include "gralm32/CHandle.h"
#include "gralm32/Fract64.h"

class CDatabase;

class CRecord {
public:
    static constexpr int32_t kNoNumber = 0x7FFFFF;
    static constexpr uint32_t kRecordGuard = 0xB456EA32;
    static constexpr uint32_t kMaxBody = 64000;
    static constexpr uint32_t kNewCapacity = 512;
    static constexpr uint32_t kEmptyBody = 6;
    static constexpr size_t kMaxText = 2000;
    // Markers of array elements that hold no value.
    static constexpr int16_t kEmptyShort = 32766;
    static constexpr int32_t kEmptyLong = 2147483646;
    static Fract64 EmptyFract64();
    static double EmptyDouble();

    ~CRecord();
    CRecord(const CRecord&) = delete;
    // Takes the other record's database and body; marks this one modified.
    CRecord& operator=(const CRecord& other);

    // ---- reading: 0, 200 when absent or of another type, 403/404 for arrays
    int16_t GetFieldPtr(int16_t field, const char** text) const;
    int16_t GetFieldPtr(int16_t field, int16_t* value) const;
    int16_t GetFieldPtr(int16_t field, int32_t* value) const;
    int16_t GetFieldPtr(int16_t field, Fract64* value) const;
    int16_t GetFieldPtr(int16_t field, double* value) const;
    int16_t GetFieldPtr(int16_t field, int index, const char** text) const;
    int16_t GetFieldPtr(int16_t field, int index, int16_t* value) const;
    int16_t GetFieldPtr(int16_t field, int index, int32_t* value) const;
    int16_t GetFieldPtr(int16_t field, int index, Fract64* value) const;
    int16_t GetFieldPtr(int16_t field, int index, double* value) const;

    // ---- writing: 0, 1 when the body would pass 64,000 bytes, 500 for a
    // text of 2,000 characters or more; another type is a fatal error.
    int16_t CreateField(int16_t field, const char* text);
    int16_t CreateField(int16_t field, int16_t value);
    int16_t CreateField(int16_t field, int32_t value);
    int16_t CreateField(int16_t field, const Fract64& value);
    int16_t CreateField(int16_t field, double value);
    int16_t CreateField(int16_t field, int index, const char* text);
    int16_t CreateField(int16_t field, int index, int16_t value);
    int16_t CreateField(int16_t field, int index, int32_t value);
    int16_t CreateField(int16_t field, int index, const Fract64& value);
    int16_t CreateField(int16_t field, int index, double value);
    int16_t InsertField(int16_t field, int index, const char* text);
    int16_t InsertField(int16_t field, int index, int16_t value);
    int16_t InsertField(int16_t field, int index, int32_t value);
    int16_t InsertField(int16_t field, int index, const Fract64& value);
    int16_t InsertField(int16_t field, int index, double value);
    // Removes the field; 1 when absent.
    int16_t DeleteField(int16_t field);
    // Empties element index and drops the empty elements at the end.
    int16_t DeleteField(int16_t field, int index);
    // Removes element index; the later ones move down.
    int16_t RemoveField(int16_t field, int index);

    int FieldPresent(int16_t field) const;
    int16_t GetFieldArraySize(int16_t field, int16_t& count) const;
    int16_t GetFieldArrayLast(int16_t field, int16_t& count) const;
    int GetRecordSize() const;

    // An empty body of capacity 512; the number is kept.
    void Flush();
    // A new record object with a copy of the body and no number.
    int16_t Duplicate(CRecord*& copy) const;
    // Takes the number away so that the next PutRecord stores a new record.
    int16_t Detach();
    int16_t PutRecord(int16_t& uniqueField, int assign);
    int16_t PutRecord(int16_t& uniqueField);
    int16_t PutRecord();
    int16_t CheckPutRecord(int16_t& uniqueField);
    int16_t DelRecord();
    // Becomes a copy of the stored record whose unique long field holds
    // value: 400 none, 401 the field is not unique, 200 not defined.
    int16_t FindRecord(int16_t field, int32_t value);

    int32_t GetNumber() const { return m_number; }
    // 1 modified, 0 unchanged, -1 a shared read-only view.
    int16_t GetModified() const { return m_modified; }
    CDatabase* GetDatabase() const { return m_database; }
    // The body bytes, all of its capacity.
    std::string BodyBytes() const;

    enum class BodyCheck { Intact, Repaired, Failed };
    // Checks a stored body against the database's field definitions and
    // repairs what can be: entries naming no defined field or pointing
    // outside the body are removed, values that do not fit their room are
    // removed or cut, array counts are bounded. Failed when the header
    // itself is unsound or a string array cannot be read. With repair set,
    // onUnique is called with the value of each unique long field.
    static BodyCheck CheckBody(std::string& body, const CDatabase& database, bool repair,
                               const std::function<void(int32_t)>& onUnique);

private:
    friend class CDatabase;
    CRecord(CDatabase* database, int32_t number, const uint8_t* body, size_t size, int16_t modified);

    uint8_t* Body() const;
    int FindEntry(int16_t field) const;
    size_t Room(int entry) const;
    const uint8_t* FieldData(int16_t field, size_t& room) const;
    int16_t RecordType(int16_t field) const;
    bool MakeRoom(size_t more);
    int16_t SetFieldData(int16_t field, const std::string& data);
    void RemoveEntry(int entry);

    int16_t GetScalar(int16_t field, int type, int index, void* value) const;
    int16_t SetScalar(int16_t field, int type, int index, const void* value, bool insert);
    int16_t GetText(int16_t field, int index, const char** text) const;
    int16_t SetText(int16_t field, int index, const char* text, bool insert);
    template <class T>
    int16_t Set(int16_t field, int index, const T& value, bool indexed, bool insert, const char* operation);
    void CheckType(int16_t field, int type, bool indexed, const char* operation) const;
    void CheckIndex(int index) const;

    int32_t m_number = kNoNumber;
    CDatabase* m_database = nullptr;
    int16_t m_lockCount = 0;
    CHandle m_body;
    uint32_t m_guard = kRecordGuard;
    int16_t m_modified = 1;
    bool m_sizeMessage = true;
};
