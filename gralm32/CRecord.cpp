/*
 * Keeps one record as a single block of bytes and reads, changes and checks its fields inside that
 * block. The block holds a header of three words (field count, capacity, used bytes), a directory
 * of field numbers and offsets in field order, then the data, where a new field goes to the end.
 * Field types are not in the block but come from the database, so typed reading finds nothing
 * without one. Readers go through RecordType and FieldData to GetScalar or GetText; setters go
 * through Set to SetFieldData, which together with RemoveEntry keeps offsets and used size in step
 * and sets m_modified. PutRecord hands the record to the database only while m_modified is 1.
 * CheckBody works on a plain byte string and needs no record.
 */
#include "gralm32/CRecord.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "gralm32/CDatabase.h"
#include "gralm32/CStringArray.h"
#include "gralm32/GralmReport.h"
#include "gralm32/GralmStatus.h"
#include "gralm32/GralmTypes.h"

using gralm::Long;
using gralm::PutWord;
using gralm::Short;
using gralm::Word;

namespace {

constexpr size_t kDirectory = 6;  // the directory starts behind the 6-byte header
// An entry is a word with the field number and a word with the offset of its data, counted from
// the start of the body.
constexpr size_t kEntry = 4;
constexpr uint32_t kSlack = 64;  // room kept free beyond a growth, so that small changes do not grow again
constexpr uint64_t kEmptyDoubleBits = 0x7FB8357426C5C92BULL;

// Indexed by field type in CheckType, so the order must follow the values of the FIELD constants.
const char* const kTypeNames[] = {"",          "FIELDSTRING",   "FIELDSHORT",
                                  "FIELDLONG", "FIELDLONGLONG", "FIELDDOUBLE"};

// The stored bytes that stand for an unset element of a numeric array. Emptiness is decided by
// comparing bytes with this string, so it must match what StoredBytes writes for the same value.
std::string EmptyElement(int type)
{
    uint8_t bytes[8] = {};
    switch (type) {
    case FIELDSHORT:
        PutWord(bytes, uint16_t(CRecord::kEmptyShort));
        return std::string(bytes, bytes + 2);
    case FIELDLONG:
        gralm::PutLong(bytes, CRecord::kEmptyLong);
        return std::string(bytes, bytes + 4);
    case FIELDLONGLONG: {
        const Fract64 empty = CRecord::EmptyFract64();
        gralm::PutLong(bytes, int32_t(empty.Low()));
        gralm::PutLong(bytes + 4, int32_t(empty.High()));
        return std::string(bytes, bytes + 8);
    }
    default:
        std::memcpy(bytes, &kEmptyDoubleBits, 8);
        return std::string(bytes, bytes + 8);
    }
}

// A value of a numeric type as its stored bytes, and back.
std::string StoredBytes(int type, const void* value)
{
    uint8_t bytes[8];
    switch (type) {
    case FIELDSHORT:
        PutWord(bytes, uint16_t(*static_cast<const int16_t*>(value)));
        break;
    case FIELDLONG:
        gralm::PutLong(bytes, *static_cast<const int32_t*>(value));
        break;
    case FIELDLONGLONG: {
        const auto* f = static_cast<const Fract64*>(value);
        gralm::PutLong(bytes, int32_t(f->Low()));
        gralm::PutLong(bytes + 4, int32_t(f->High()));
        break;
    }
    default:
        std::memcpy(bytes, value, 8);
        break;
    }
    // All types share the 8-byte buffer; only the first TypeSize bytes were written and go into
    // the result.
    return std::string(bytes, bytes + gralm::TypeSize(type));
}

// The caller's value must be of the C++ type that belongs to type, since the pointer is cast
// without a check.
void LoadValue(int type, const uint8_t* p, void* value)
{
    switch (type) {
    case FIELDSHORT:
        *static_cast<int16_t*>(value) = Short(p);
        break;
    case FIELDLONG:
        *static_cast<int32_t*>(value) = Long(p);
        break;
    case FIELDLONGLONG:
        *static_cast<Fract64*>(value) = Fract64::FromWords(uint32_t(Long(p)), uint32_t(Long(p + 4)));
        break;
    default:
        // Copied bytewise because data has no alignment: a text "ab" takes 3 bytes, so a double
        // stored behind it can start at an odd offset.
        std::memcpy(value, p, 8);
        break;
    }
}

std::string CountBytes(int count)
{
    uint8_t bytes[2];
    PutWord(bytes, uint16_t(count));
    return std::string(bytes, bytes + 2);
}

// The elements of a numeric array's data (after its count).
std::vector<std::string> SplitElements(const uint8_t* data, size_t room, int type)
{
    std::vector<std::string> elements;
    if (!data || room < 2)
        return elements;
    const size_t size = size_t(gralm::TypeSize(type));
    // A negative count is read as an empty array.
    const int count = std::max<int>(0, Short(data));
    // The room limits the count, so a count that is too high cannot lead into the next field. With
    // shorts, a count of 5 and a room of 7, elements end at 4, 6 and 8, so two are returned.
    for (int i = 0; i < count && 2 + (size_t(i) + 1) * size <= room; ++i)
        elements.emplace_back(reinterpret_cast<const char*>(data + 2 + size_t(i) * size), size);
    return elements;
}

// The count is taken from the vector, so callers only change the elements. Each must already have
// the byte size of the field's type, as no lengths are stored.
std::string JoinElements(const std::vector<std::string>& elements)
{
    std::string data = CountBytes(int(elements.size()));
    for (const auto& e : elements)
        data += e;
    return data;
}

// Skips the outer count; the array's own block behind it starts with a count again. Missing data
// gives an empty array, which lets SetText create a field and change an existing one in the same
// way.
CStringArray ParseStringArray(const uint8_t* data, size_t room)
{
    CStringArray array;
    if (data && room >= 2)
        array.Parse(data + 2, room - 2);
    return array;
}

// The element count ends up in the data twice, here and at the start of the block; CheckFieldData
// removes a field in which the two differ.
std::string StringArrayData(const CStringArray& array)
{
    return CountBytes(array.Count()) + array.Serialize();
}

// The field type of a setter's value.
template <class T> constexpr int TypeOf()
{
    if constexpr (std::is_same_v<T, const char*>)
        return FIELDSTRING;
    else if constexpr (std::is_same_v<T, int16_t>)
        return FIELDSHORT;
    else if constexpr (std::is_same_v<T, int32_t>)
        return FIELDLONG;
    else if constexpr (std::is_same_v<T, Fract64>)
        return FIELDLONGLONG;
    else
        return FIELDDOUBLE;
}

}  // namespace

Fract64 CRecord::EmptyFract64()
{
    return Fract64::FromWords(0x7FFFFFFF, 0xF0000000);
}

// The bits are copied rather than written as a number, so that the value has exactly the pattern
// EmptyElement stores and GetScalar compares.
double CRecord::EmptyDouble()
{
    double d;
    std::memcpy(&d, &kEmptyDoubleBits, sizeof d);
    return d;
}

CRecord::CRecord(CDatabase* database, int32_t number, const uint8_t* body, size_t size, int16_t modified)
    : m_number(number)
    , m_database(database)
    , m_modified(modified)
{
    if (body) {
        m_body = CHandle(uint32_t(size));
        std::memcpy(m_body.Lock(), body, size);
    } else {
        Flush();
        // Flush marks the record as modified; the state the caller asked for is put back.
        m_modified = modified;
    }
}

CRecord::~CRecord() = default;

// Takes over the database and the body but keeps its own number, so the target still stands for
// the same stored record, now with other contents. It counts as modified even after a
// self-assignment.
CRecord& CRecord::operator=(const CRecord& other)
{
    if (this != &other) {
        m_database = other.m_database;
        const std::string body = other.BodyBytes();
        m_body = CHandle(uint32_t(body.size()));
        std::memcpy(m_body.Lock(), body.data(), body.size());
    }
    m_modified = 1;
    return *this;
}

// Every access to the bytes passes here and is checked against the guard value. The pointer must
// be fetched again after MakeRoom, which may resize the block.
uint8_t* CRecord::Body() const
{
    if (m_guard != kRecordGuard)
        gralm::FatalError("Recordcheck inconsistency", gralm::kModuleRecord, __LINE__);
    return m_body.Lock();
}

// Returns the whole block, including the free bytes behind the used ones, so a copy keeps the same
// capacity.
std::string CRecord::BodyBytes() const
{
    const uint8_t* body = Body();
    return std::string(reinterpret_cast<const char*>(body), m_body.Size());
}

// Returns the position in the directory, not an offset. The scan covers the whole directory and
// does not rely on its order, which CheckBody does not verify.
int CRecord::FindEntry(int16_t field) const
{
    const uint8_t* body = Body();
    const int count = Short(body);
    for (int k = 0; k < count; ++k)
        if (Short(body + kDirectory + kEntry * size_t(k)) == field)
            return k;
    return -1;
}

// The bytes from an entry's data to the next field's data or the end of the
// used bytes.
size_t CRecord::Room(int entry) const
{
    const uint8_t* body = Body();
    const int count = Short(body);
    const uint16_t start = Word(body + kDirectory + kEntry * size_t(entry) + 2);
    // Lengths are not stored but follow from the offsets, in whatever order the data lies. With
    // offsets 14 and 20 and 30 bytes used, the first field has a room of 6 and the second of 10.
    uint16_t end = Word(body + 4);
    for (int k = 0; k < count; ++k) {
        const uint16_t offset = Word(body + kDirectory + kEntry * size_t(k) + 2);
        if (offset > start && offset < end)
            end = offset;
    }
    return end - start;
}

// The pointer leads into the body and holds only until the next change to the record. For an
// absent field room is left as it was.
const uint8_t* CRecord::FieldData(int16_t field, size_t& room) const
{
    const int entry = FindEntry(field);
    if (entry < 0)
        return nullptr;
    room = Room(entry);
    return Body() + Word(Body() + kDirectory + kEntry * size_t(entry) + 2);
}

// An array is reported as its element type plus kGralmArrayType; callers get the element type back
// with % and recognise a single value by <.
int16_t CRecord::RecordType(int16_t field) const
{
    if (!m_database)
        return FIELDUNDEFINED;
    const int16_t type = m_database->GetFieldType(field);
    return int16_t(type != FIELDUNDEFINED && m_database->IsArray(field) ? type + kGralmArrayType : type);
}

// Makes sure that more bytes fit behind the used ones, and keeps the capacity word equal to the
// new block size. With capacity 200, used 150 and more 10, the 50 free bytes are below the 74
// wanted, so the block grows to 210.
bool CRecord::MakeRoom(size_t more)
{
    uint8_t* body = Body();
    const uint32_t capacity = Word(body + 2), used = Word(body + 4);
    if (capacity - used >= more + kSlack)
        return true;
    if (used + more > kMaxBody) {
        // The flag is cleared before the notice, so later refusals return false without showing it
        // again.
        if (m_sizeMessage) {
            m_sizeMessage = false;
            gralm::Notice(
                "La fiche est trop volumineuse\n(plus de 64'000 octets).\nImpossible d'enregistrer une "
                "partie.",
                false);
        }
        return false;
    }
    // The cap at kMaxBody still leaves enough space, because used + more was checked against it
    // above.
    const uint32_t grown = std::min<uint32_t>(capacity + uint32_t(more), kMaxBody);
    m_body.Resize(grown);
    PutWord(Body() + 2, uint16_t(grown));
    return true;
}

// Replaces the field's data (creating the field when absent) by data; the
// data of the fields behind it moves, their offsets follow.
int16_t CRecord::SetFieldData(int16_t field, const std::string& data)
{
    int entry = FindEntry(field);
    const size_t room = entry >= 0 ? Room(entry) : 0;
    // A new field also costs its directory entry: 2 bytes of data need 6. Replacing 10 bytes by 14
    // needs 4, and shorter data needs nothing.
    const size_t grow = (entry >= 0 ? 0 : kEntry) + (data.size() > room ? data.size() - room : 0);
    // A refusal comes before the first change, so the body stays as it was.
    if (grow > 0 && !MakeRoom(grow))
        return 1;
    uint8_t* body = Body();
    int count = Short(body);
    uint16_t used = Word(body + 4);
    if (entry < 0) {
        // A directory entry in field order; all data moves up by 4.
        entry = 0;
        while (entry < count && Short(body + kDirectory + kEntry * size_t(entry)) < field)
            ++entry;
        const size_t at = kDirectory + kEntry * size_t(entry);
        // Moves the rest of the directory and all the data in one go, since they lie next to each
        // other.
        std::memmove(body + at + kEntry, body + at, used - at);
        used = uint16_t(used + kEntry);
        ++count;
        for (int k = 0; k < count; ++k) {
            // The slot of the new entry still holds old bytes at this point and gets its offset
            // below.
            if (k == entry)
                continue;
            uint8_t* offset = body + kDirectory + kEntry * size_t(k) + 2;
            PutWord(offset, uint16_t(Word(offset) + kEntry));
        }
        PutWord(body + at, uint16_t(field));
        // The new field starts at the end of the used bytes with a room of 0. With one 2-byte
        // field at offset 10 and 12 bytes used, that field is now at 14 and the new one at 16, so
        // the code below can treat it like a replacement.
        PutWord(body + at + 2, used);
        PutWord(body, uint16_t(count));
        PutWord(body + 4, used);
    }
    const uint16_t start = Word(body + kDirectory + kEntry * size_t(entry) + 2);
    // Measured again, because the header and offsets may have changed since the first call.
    const size_t oldRoom = Room(entry);
    const ptrdiff_t diff = ptrdiff_t(data.size()) - ptrdiff_t(oldRoom);
    // The bytes behind the field must move before the new data is copied in, or longer data would
    // overwrite them. With offsets 14 and 20 and 30 used, new data of 8 bytes for the first field
    // moves 10 bytes from 20 to 22; the second offset becomes 22 and used 32.
    std::memmove(body + start + data.size(), body + start + oldRoom, used - start - oldRoom);
    for (int k = 0; k < count; ++k) {
        uint8_t* offset = body + kDirectory + kEntry * size_t(k) + 2;
        if (Word(offset) > start)
            PutWord(offset, uint16_t(Word(offset) + diff));
    }
    std::memcpy(body + start, data.data(), data.size());
    PutWord(body + 4, uint16_t(used + diff));
    m_modified = 1;
    return kGralmOk;
}

// Takes out a field's data and its directory entry; the capacity stays. With offsets 14 and 20 and
// 30 used, removing the first field moves the second one's data to 14, then to 10 when the entry
// goes, and used becomes 20.
void CRecord::RemoveEntry(int entry)
{
    // Room and start must be read before anything moves, as both depend on the old directory.
    const size_t room = Room(entry);
    uint8_t* body = Body();
    const int count = Short(body);
    const uint16_t used = Word(body + 4);
    const uint16_t start = Word(body + kDirectory + kEntry * size_t(entry) + 2);
    // The data goes first, then the entry; every offset follows both moves.
    std::memmove(body + start, body + start + room, used - start - room);
    const size_t at = kDirectory + kEntry * size_t(entry);
    std::memmove(body + at, body + at + kEntry, used - room - at - kEntry);
    // The directory has already closed up, so the loop covers the remaining count - 1 entries.
    // Data behind the removed field moved by its room and by the entry, data before it only by the
    // entry.
    for (int k = 0; k < count - 1; ++k) {
        uint8_t* offset = body + kDirectory + kEntry * size_t(k) + 2;
        uint16_t value = Word(offset);
        if (value > start)
            value = uint16_t(value - room);
        PutWord(offset, uint16_t(value - kEntry));
    }
    PutWord(body, uint16_t(count - 1));
    PutWord(body + 4, uint16_t(used - room - kEntry));
    m_modified = 1;
}

// ---- reading

int16_t CRecord::GetScalar(int16_t field, int type, int index, void* value) const
{
    const int16_t recordType = RecordType(field);
    // The remainder accepts a single field and an array of the same element type alike.
    if (recordType % kGralmArrayType != type || recordType == FIELDUNDEFINED)
        return kGralmFieldAbsent;
    size_t room = 0;
    const uint8_t* data = FieldData(field, room);
    if (!data)
        return kGralmFieldAbsent;
    // Presence is tested first, so a bad index on an absent field gives kGralmFieldAbsent.
    if (index < 0)
        return kGralmIndexBeyondEnd;
    if (recordType < kGralmArrayType) {
        if (index > 0)
            return kGralmIndexBeyondEnd;
        if (room < size_t(gralm::TypeSize(type)))
            return kGralmFieldAbsent;
        // A single value is returned without comparing it to the empty pattern; only array
        // elements can give kGralmElementEmpty.
        LoadValue(type, data, value);
        return kGralmOk;
    }
    const auto elements = SplitElements(data, room, type);
    if (size_t(index) >= elements.size())
        return kGralmIndexBeyondEnd;
    const std::string& element = elements[size_t(index)];
    // The value is also filled in for an empty element, so the caller receives the empty value
    // together with the status.
    LoadValue(type, reinterpret_cast<const uint8_t*>(element.data()), value);
    return element == EmptyElement(type) ? kGralmElementEmpty : kGralmOk;
}

int16_t CRecord::GetText(int16_t field, int index, const char** text) const
{
    const int16_t recordType = RecordType(field);
    if (recordType != FIELDSTRING && recordType != FIELDSTRING + kGralmArrayType)
        return kGralmFieldAbsent;
    size_t room = 0;
    const uint8_t* data = FieldData(field, room);
    if (!data)
        return kGralmFieldAbsent;
    if (index < 0)
        return kGralmIndexBeyondEnd;
    if (recordType == FIELDSTRING) {
        if (index > 0)
            return kGralmIndexBeyondEnd;
        // The caller gets a bare pointer, so the terminator must lie within the field's own room.
        if (!std::memchr(data, 0, room))
            return kGralmFieldAbsent;
        *text = reinterpret_cast<const char*>(data);
        return kGralmOk;
    }
    // The text lies inside the block: its offset is read from the block.
    if (room < 4 || index >= std::max<int>(0, Short(data + 2)))
        return kGralmIndexBeyondEnd;
    // Offsets in the block count from its own start, behind the outer count.
    const uint8_t* block = data + 2;
    const size_t blockSize = room - 2;
    // The offset word of element i ends at 4 + 2 * i: for index 1 it occupies bytes 4 and 5, so
    // the block needs at least 6.
    if (4 + 2 * size_t(index) > blockSize)
        return kGralmIndexBeyondEnd;
    const uint16_t offset = Word(block + 2 + 2 * size_t(index));
    // 0xFFFF in place of an offset marks an element without a text.
    if (offset == 0xFFFF)
        return kGralmElementEmpty;
    // An offset outside the block, or a text that does not end inside it, is also reported as an
    // empty element.
    if (offset >= blockSize || !std::memchr(block + offset, 0, blockSize - offset))
        return kGralmElementEmpty;
    *text = reinterpret_cast<const char*>(block + offset);
    return kGralmOk;
}

// The variants without an index also accept an array and then read its element 0. The text pointer
// leads into the body and is lost with the next change; it is set only when the result is
// kGralmOk.
int16_t CRecord::GetFieldPtr(int16_t field, const char** text) const
{
    return GetText(field, 0, text);
}
int16_t CRecord::GetFieldPtr(int16_t field, int16_t* value) const
{
    return GetScalar(field, FIELDSHORT, 0, value);
}
int16_t CRecord::GetFieldPtr(int16_t field, int32_t* value) const
{
    return GetScalar(field, FIELDLONG, 0, value);
}
int16_t CRecord::GetFieldPtr(int16_t field, Fract64* value) const
{
    return GetScalar(field, FIELDLONGLONG, 0, value);
}
int16_t CRecord::GetFieldPtr(int16_t field, double* value) const
{
    return GetScalar(field, FIELDDOUBLE, 0, value);
}
int16_t CRecord::GetFieldPtr(int16_t field, int index, const char** text) const
{
    return GetText(field, index, text);
}
int16_t CRecord::GetFieldPtr(int16_t field, int index, int16_t* value) const
{
    return GetScalar(field, FIELDSHORT, index, value);
}
int16_t CRecord::GetFieldPtr(int16_t field, int index, int32_t* value) const
{
    return GetScalar(field, FIELDLONG, index, value);
}
int16_t CRecord::GetFieldPtr(int16_t field, int index, Fract64* value) const
{
    return GetScalar(field, FIELDLONGLONG, index, value);
}
int16_t CRecord::GetFieldPtr(int16_t field, int index, double* value) const
{
    return GetScalar(field, FIELDDOUBLE, index, value);
}

// ---- writing

void CRecord::CheckType(int16_t field, int type, bool indexed, const char* operation) const
{
    // Whether the field is an array plays no part here: an indexed call on a single field passes
    // and is judged by its index later. The indexed flag only changes the message.
    if (RecordType(field) % kGralmArrayType == type && RecordType(field) != FIELDUNDEFINED)
        return;
    gralm::FatalError(std::string(operation) + ": le champ n'est pas de type " + kTypeNames[type] +
                          (indexed ? "ARRAY" : ""),
                      gralm::kModuleRecord, __LINE__);
}

void CRecord::CheckIndex(int index) const
{
    // The literal is split after \xE9 because the following c is a hex digit and would be taken
    // into the escape.
    if (index < 0 || index >= gralm::kMaxArrayElements)
        gralm::FatalError("CreateField: \xE9"
                          "criture hors du tableau",
                          gralm::kModuleRecord, __LINE__);
}

int16_t CRecord::SetScalar(int16_t field, int type, int index, const void* value, bool insert)
{
    const std::string bytes = StoredBytes(type, value);
    // A single field knows only index 0, and insert makes no difference to it.
    if (RecordType(field) < kGralmArrayType)
        return index == 0 ? SetFieldData(field, bytes) : int16_t(kGralmIndexBeyondEnd);
    size_t room = 0;
    const uint8_t* data = FieldData(field, room);
    auto elements = SplitElements(data, room, type);
    // Inserting moves the elements from index on up by one. At or beyond the end it works like
    // setting: with 3 elements, index 5 gives 6, where 3 and 4 are filled with the empty value.
    if (insert && size_t(index) < elements.size())
        elements.insert(elements.begin() + index, bytes);
    else {
        if (size_t(index) >= elements.size())
            elements.resize(size_t(index) + 1, EmptyElement(type));
        elements[size_t(index)] = bytes;
    }
    // Inserting into a full array pushes its last element out.
    if (elements.size() > size_t(gralm::kMaxArrayElements))
        elements.resize(size_t(gralm::kMaxArrayElements));
    return SetFieldData(field, JoinElements(elements));
}

int16_t CRecord::SetText(int16_t field, int index, const char* text, bool insert)
{
    // The text is copied before anything changes, as it may point into this very body when it came
    // from GetFieldPtr. Null is stored as an empty text.
    const std::string value = text ? text : "";
    if (value.size() >= kMaxText)
        return kGralmTextTooLong;
    // The terminator is stored with the text; GetText and CheckFieldData look for it in the room.
    if (RecordType(field) == FIELDSTRING)
        return index == 0 ? SetFieldData(field, value + '\0') : int16_t(kGralmIndexBeyondEnd);
    size_t room = 0;
    const uint8_t* data = FieldData(field, room);
    CStringArray array = ParseStringArray(data, room);
    if (insert && index < array.Count())
        array.InsertSlot(index);
    array.SetText(index, value);
    // As with numbers, an insertion into a full array drops elements from the end.
    while (array.Count() > gralm::kMaxArrayElements)
        array.Remove(array.Count() - 1);
    return SetFieldData(field, StringArrayData(array));
}

// One setter for every variant: the type check with the variant's message,
// the index check of the indexed ones, then the change.
template <class T>
int16_t CRecord::Set(int16_t field, int index, const T& value, bool indexed, bool insert,
                     const char* operation)
{
    constexpr int type = TypeOf<T>();
    CheckType(field, type, indexed, operation);
    if (indexed)
        CheckIndex(index);
    // The choice must be made at compile time, because SetText would not compile with a numeric
    // value.
    if constexpr (type == FIELDSTRING)
        return SetText(field, index, value, insert);
    else
        return SetScalar(field, type, index, &value, insert);
}

// The variants without an index write index 0. On an array they replace its first element and
// leave the others alone.
int16_t CRecord::CreateField(int16_t field, const char* text)
{
    return Set(field, 0, text, false, false, "CreateField");
}
int16_t CRecord::CreateField(int16_t field, int16_t value)
{
    return Set(field, 0, value, false, false, "CreateField");
}
int16_t CRecord::CreateField(int16_t field, int32_t value)
{
    return Set(field, 0, value, false, false, "CreateField");
}
int16_t CRecord::CreateField(int16_t field, const Fract64& value)
{
    return Set(field, 0, value, false, false, "CreateField");
}
int16_t CRecord::CreateField(int16_t field, double value)
{
    return Set(field, 0, value, false, false, "CreateField");
}
int16_t CRecord::CreateField(int16_t field, int index, const char* text)
{
    return Set(field, index, text, true, false, "CreateField");
}
int16_t CRecord::CreateField(int16_t field, int index, int16_t value)
{
    return Set(field, index, value, true, false, "CreateField");
}
int16_t CRecord::CreateField(int16_t field, int index, int32_t value)
{
    return Set(field, index, value, true, false, "CreateField");
}
int16_t CRecord::CreateField(int16_t field, int index, const Fract64& value)
{
    return Set(field, index, value, true, false, "CreateField");
}
int16_t CRecord::CreateField(int16_t field, int index, double value)
{
    return Set(field, index, value, true, false, "CreateField");
}
// Differs from CreateField only when the index lies inside an existing array; on a single field
// with index 0 it simply sets the value.
int16_t CRecord::InsertField(int16_t field, int index, const char* text)
{
    return Set(field, index, text, true, true, "InsertField");
}
int16_t CRecord::InsertField(int16_t field, int index, int16_t value)
{
    return Set(field, index, value, true, true, "InsertField");
}
int16_t CRecord::InsertField(int16_t field, int index, int32_t value)
{
    return Set(field, index, value, true, true, "InsertField");
}
int16_t CRecord::InsertField(int16_t field, int index, const Fract64& value)
{
    return Set(field, index, value, true, true, "InsertField");
}
int16_t CRecord::InsertField(int16_t field, int index, double value)
{
    return Set(field, index, value, true, true, "InsertField");
}

// Needs no field type, so it also works without a database. An absent field gives kGralmNotFound
// here but kGralmFieldAbsent in the variant with an index.
int16_t CRecord::DeleteField(int16_t field)
{
    const int entry = FindEntry(field);
    if (entry < 0)
        return kGralmNotFound;
    RemoveEntry(entry);
    return kGralmOk;
}

// Empties one element without moving the others, so their indices stay valid. RemoveField closes
// the gap instead.
int16_t CRecord::DeleteField(int16_t field, int index)
{
    const int entry = FindEntry(field);
    if (entry < 0)
        return kGralmFieldAbsent;
    const int16_t recordType = RecordType(field);
    if (recordType < kGralmArrayType) {
        if (index != 0)
            return kGralmIndexBeyondEnd;
        RemoveEntry(entry);
        return kGralmOk;
    }
    size_t room = 0;
    const uint8_t* data = FieldData(field, room);
    if (recordType == FIELDSTRING + kGralmArrayType) {
        CStringArray array = ParseStringArray(data, room);
        if (index < 0 || index >= array.Count())
            return kGralmIndexBeyondEnd;
        array.ClearAndTrim(index);
        return SetFieldData(field, StringArrayData(array));
    }
    const int type = recordType - kGralmArrayType;
    auto elements = SplitElements(data, room, type);
    if (index < 0 || size_t(index) >= elements.size())
        return kGralmIndexBeyondEnd;
    GRALM_ASSERT(elements.size() <= size_t(gralm::kMaxArrayElements), gralm::kModuleRecord);
    elements[size_t(index)] = EmptyElement(type);
    // Empty elements at the end are cut off: deleting index 2 from 5, empty, 7 leaves just 5. When
    // nothing is left the field remains, with a count of 0.
    while (!elements.empty() && elements.back() == EmptyElement(type))
        elements.pop_back();
    return SetFieldData(field, JoinElements(elements));
}

// Takes the element out, so that those behind it move down by one: removing index 0 from 5, empty,
// 7 leaves empty, 7. A single field is a fatal error here, while DeleteField accepts it at index
// 0.
int16_t CRecord::RemoveField(int16_t field, int index)
{
    const int entry = FindEntry(field);
    if (entry < 0)
        return kGralmFieldAbsent;
    const int16_t recordType = RecordType(field);
    if (recordType < kGralmArrayType)
        gralm::FatalError("RemoveField: type faux", gralm::kModuleRecord, __LINE__);
    size_t room = 0;
    const uint8_t* data = FieldData(field, room);
    if (recordType == FIELDSTRING + kGralmArrayType) {
        CStringArray array = ParseStringArray(data, room);
        if (index < 0 || index >= array.Count())
            return kGralmIndexBeyondEnd;
        array.Remove(index);
        return SetFieldData(field, StringArrayData(array));
    }
    auto elements = SplitElements(data, room, recordType - kGralmArrayType);
    if (index < 0 || size_t(index) >= elements.size())
        return kGralmIndexBeyondEnd;
    elements.erase(elements.begin() + index);
    // A numeric array that loses its last element disappears from the record; a text array is
    // always written back.
    if (elements.empty()) {
        RemoveEntry(entry);
        return kGralmOk;
    }
    return SetFieldData(field, JoinElements(elements));
}

int CRecord::FieldPresent(int16_t field) const
{
    return FindEntry(field) >= 0 ? 1 : 0;
}

int16_t CRecord::GetFieldArraySize(int16_t field, int16_t& count) const
{
    const int16_t recordType = RecordType(field);
    // A field that is not an array counts as 1 whether or not the record holds it; FieldPresent
    // tells the two cases apart.
    if (recordType < kGralmArrayType) {
        count = 1;
        return kGralmOk;
    }
    size_t room = 0;
    const uint8_t* data = FieldData(field, room);
    if (!data || room < 2)
        count = 0;
    else if (recordType == FIELDSTRING + kGralmArrayType)
        count = int16_t(ParseStringArray(data, room).Count());
    else
        count = int16_t(SplitElements(data, room, recordType - kGralmArrayType).size());
    return kGralmOk;
}

// Counts a numeric array only up to its last element with a value: 5, empty, 7, empty has a size
// of 4 but gives 3. Such ends arise when a caller stores the empty value itself, as setters do not
// trim. Text arrays give their plain size.
int16_t CRecord::GetFieldArrayLast(int16_t field, int16_t& count) const
{
    const int16_t recordType = RecordType(field);
    if (recordType < kGralmArrayType || recordType == FIELDSTRING + kGralmArrayType)
        return GetFieldArraySize(field, count);
    size_t room = 0;
    const int type = recordType - kGralmArrayType;
    const uint8_t* data = FieldData(field, room);
    auto elements = SplitElements(data, room, type);
    while (!elements.empty() && elements.back() == EmptyElement(type))
        elements.pop_back();
    count = int16_t(elements.size());
    return kGralmOk;
}

// This is the capacity of the body, not the bytes in use.
int CRecord::GetRecordSize() const
{
    return Word(Body() + 2);
}

// Replaces the body by an empty one of kNewCapacity bytes but keeps number and database. The used
// size counts the header, so it starts at kEmptyBody and not at 0.
void CRecord::Flush()
{
    m_body = CHandle(kNewCapacity);
    uint8_t* body = Body();
    PutWord(body, 0);
    PutWord(body + 2, uint16_t(kNewCapacity));
    PutWord(body + 4, uint16_t(kEmptyBody));
    m_modified = 1;
}

// The copy belongs to the caller. It has no number, so it is not tied to the stored record, and is
// marked as modified so that PutRecord does not skip it.
int16_t CRecord::Duplicate(CRecord*& copy) const
{
    const std::string body = BodyBytes();
    copy = new CRecord(m_database, kNoNumber, reinterpret_cast<const uint8_t*>(body.data()), body.size(), 1);
    return kGralmOk;
}

int16_t CRecord::Detach()
{
    if (m_number == kNoNumber)
        return kGralmDetached;
    m_number = kNoNumber;
    m_modified = 1;
    return kGralmOk;
}

int16_t CRecord::PutRecord(int16_t& uniqueField, int assign)
{
    // An unchanged record counts as stored; uniqueField is then left untouched.
    if (m_modified != 1 || !m_database)
        return kGralmOk;
    return m_database->StoreRecord(*this, assign != 0, false, uniqueField);
}

int16_t CRecord::PutRecord(int16_t& uniqueField)
{
    return PutRecord(uniqueField, 0);
}

int16_t CRecord::PutRecord()
{
    int16_t unused = -1;
    return PutRecord(unused, 0);
}

// Makes the same call as PutRecord with the third argument set, and does not look at m_modified,
// so an unchanged record goes through it as well.
int16_t CRecord::CheckPutRecord(int16_t& uniqueField)
{
    if (!m_database)
        return kGralmOk;
    return m_database->StoreRecord(*this, false, true, uniqueField);
}

// Only a record that has both a number and a database can be deleted; the others are reported as
// detached.
int16_t CRecord::DelRecord()
{
    if (m_number == kNoNumber || !m_database)
        return kGralmDetached;
    return m_database->DeleteRecord(*this);
}

int16_t CRecord::FindRecord(int16_t field, int32_t value)
{
    return m_database ? m_database->FindRecord(*this, field, value) : int16_t(kGralmFieldAbsent);
}

// ---- checking a stored body

namespace {

struct Entry {
    int16_t field;
    uint16_t offset;
    // Stays 0 until CheckBody has sorted the entries by offset.
    size_t room;
};

// The check of one field's data in its room; false to remove the field, an
// unreadable string array sets failed.
bool CheckFieldData(std::string& body, Entry& e, int recordType, bool& changed, bool& failed)
{
    auto* data = reinterpret_cast<uint8_t*>(body.data()) + e.offset;
    if (recordType == FIELDSTRING) {
        if (std::memchr(data, 0, e.room))
            return true;
        // Must come before the repair below, which would otherwise write in front of the data.
        if (e.room == 0)
            return false;
        data[e.room - 1] = 0;  // cut by a terminator on the room's last byte
        changed = true;
        return true;
    }
    if (recordType < kGralmArrayType)
        return e.room >= size_t(gralm::TypeSize(recordType));
    if (e.room < 2)
        return false;
    const int count = Short(data);
    if (recordType == FIELDSTRING + kGralmArrayType) {
        CStringArray array;
        // The field needs both counts, 4 bytes, and they must agree. A mismatch costs only this
        // field, while a block that does not parse makes the whole body fail.
        if (count < 0 || count > gralm::kMaxArrayElements || e.room < 4 || Short(data + 2) != count)
            return false;
        if (!array.Parse(data + 2, e.room - 2)) {
            failed = true;
            return false;
        }
        return true;
    }
    const size_t size = size_t(gralm::TypeSize(recordType - kGralmArrayType));
    if (count >= 0 && count <= gralm::kMaxArrayElements && 2 + size_t(count) * size <= e.room)
        return true;
    // The count is set to the number of whole elements the room holds: with a room of 13 and
    // 4-byte elements, (13 - 2) / 4 gives 2. Negative counts are replaced in the same way.
    PutWord(data, uint16_t(std::min<size_t>((e.room - 2) / size, size_t(gralm::kMaxArrayElements))));
    changed = true;
    return true;
}

}  // namespace

// Checks the header first, then the directory, then each field's data, and rebuilds the body if
// anything had to go or change. The repair flag only decides whether onUnique is called;
// corrections are made in body either way. After Failed, body may already hold some of them.
CRecord::BodyCheck CRecord::CheckBody(std::string& body, const CDatabase& database, bool repair,
                                      const std::function<void(int32_t)>& onUnique)
{
    if (body.size() < kEmptyBody)
        return BodyCheck::Failed;
    auto* bytes = reinterpret_cast<uint8_t*>(body.data());
    const int count = Short(bytes);
    const size_t capacity = Word(bytes + 2), used = Word(bytes + 4);
    // A negative count is raised to 0 only for this calculation and rejected in the next test.
    // Three fields give 6 + 12 = 18, the lowest offset data may have.
    const size_t directoryEnd = kDirectory + kEntry * size_t(std::max(count, 0));
    if (count < 0 || used < directoryEnd || used > capacity || capacity > body.size())
        return BodyCheck::Failed;

    bool changed = false, failed = false;
    std::vector<Entry> entries;
    std::vector<bool> seen(gralm::kMaxFields, false);
    for (int k = 0; k < count; ++k) {
        const Entry e{Short(bytes + kDirectory + kEntry * size_t(k)),
                      Word(bytes + kDirectory + kEntry * size_t(k) + 2), 0};
        // The range test must come first, since the field number then serves as an index into
        // seen. Of two entries for the same field the first sound one wins.
        const bool sound = e.field >= 0 && e.field < gralm::kMaxFields && !seen[size_t(e.field)] &&
                           e.offset >= directoryEnd && e.offset < used &&
                           database.GetFieldType(e.field) != FIELDUNDEFINED;
        if (sound)
            seen[size_t(e.field)] = true;
        if (sound)
            entries.push_back(e);
        else
            changed = true;
    }
    std::vector<Entry> byOffset = entries;
    std::sort(byOffset.begin(), byOffset.end(),
              [](const Entry& a, const Entry& b) { return a.offset < b.offset; });
    // Rooms are measured between the sound entries only, so the data of a dropped entry falls to
    // the field before it: with 18, 24 and 30, losing 24 gives the first a room of 12. Of two
    // entries with the same offset one gets a room of 0 and is removed below.
    for (size_t i = 0; i < byOffset.size(); ++i)
        byOffset[i].room = (i + 1 < byOffset.size() ? byOffset[i + 1].offset : used) - byOffset[i].offset;

    std::vector<Entry> kept;
    for (Entry& e : byOffset) {
        const int16_t type = database.GetFieldType(e.field);
        const int recordType = database.IsArray(e.field) ? type + kGralmArrayType : type;
        if (CheckFieldData(body, e, recordType, changed, failed))
            kept.push_back(e);
        else
            changed = true;
        if (failed)
            return BodyCheck::Failed;
    }
    if (changed) {
        // The body is rebuilt from the fields kept: directory in field
        // order, data in its stored order, capacity unchanged.
        std::string rebuilt(kDirectory + kEntry * kept.size(), '\0');
        std::vector<Entry> byField = kept;
        std::sort(byField.begin(), byField.end(),
                  [](const Entry& a, const Entry& b) { return a.field < b.field; });
        // The old offset in e is needed to copy the data and to find the matching directory entry,
        // so it is replaced last. The new one is what the onUnique loop reads.
        for (Entry& e : kept) {
            const auto offset = uint16_t(rebuilt.size());
            rebuilt.append(body, e.offset, e.room);
            for (Entry& f : byField)
                if (f.field == e.field && f.offset == e.offset)
                    f.offset = offset;
            e.offset = offset;
        }
        auto* out = reinterpret_cast<uint8_t*>(rebuilt.data());
        for (size_t k = 0; k < byField.size(); ++k) {
            PutWord(out + kDirectory + kEntry * k, uint16_t(byField[k].field));
            PutWord(out + kDirectory + kEntry * k + 2, byField[k].offset);
        }
        PutWord(out, uint16_t(kept.size()));
        PutWord(out + 2, uint16_t(capacity));
        PutWord(out + 4, uint16_t(rebuilt.size()));
        // Only pads: the rooms do not overlap and all lie behind the old directory, so the rebuilt
        // body is never longer than the old used size.
        rebuilt.resize(body.size(), '\0');
        body = rebuilt;
        // The assignment may have moved the string's storage, so the pointer is taken anew for the
        // loop below.
        bytes = reinterpret_cast<uint8_t*>(body.data());
    }
    // Reports the values of unique fields of type FIELDLONG that are not arrays, and only from
    // fields that passed the check.
    if (repair && onUnique) {
        for (const Entry& e : kept) {
            if (database.IsUnique(e.field) && database.GetFieldType(e.field) == FIELDLONG &&
                !database.IsArray(e.field) && e.room >= 4)
                onUnique(Long(bytes + e.offset));
        }
    }
    return changed ? BodyCheck::Repaired : BodyCheck::Intact;
}
