// Reading and writing a database file: the header, the field user data, the
// access blocks with their list files, and the record section in its three
// forms. Every count, size and offset read is checked: a damaged file gives
// kGralmDamaged and an empty database, never a crash.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>

#include "gralm32/CAccess.h"
#include "gralm32/CDatabase.h"
#include "gralm32/CRecord.h"
#include "gralm32/GralmReport.h"
#include "gralm32/GralmState.h"
#include "gralm32/GralmStatus.h"
#include "kestrom/CGzipStream.h"

namespace {

// The older header holds 200 field descriptors instead of 250: 50 * 80 = 4,000 bytes less than the
// 20,444 of DatabaseHeader, hence 16,444.
constexpr size_t kOldHeaderSize = 16444;
// Fixed start of an access block: the "accs" tag, 24 bytes that hold its numbers, and a 50-byte
// name at offset 28, 78 bytes in all. The criteria and then the sort keys follow.
constexpr size_t kAccessHeaderSize = 4 + 24 + 50;
constexpr size_t kOldValueOffset = 108;
constexpr size_t kValueOffset = 188;
constexpr size_t kMovedValueBytes = 24;
constexpr size_t kMaxFileBytes = size_t(1) << 30;  // far beyond any real database
constexpr uint16_t kStatusWritten = 3;
constexpr uint16_t kStatusConverted = 1;

// Neither this nor LongAt tests the position, so a caller must compare it with bytes.size() first.
int16_t ShortAt(const std::string& bytes, size_t pos)
{
    return gralm::Short(reinterpret_cast<const uint8_t*>(bytes.data()) + pos);
}

int32_t LongAt(const std::string& bytes, size_t pos)
{
    return gralm::Long(reinterpret_cast<const uint8_t*>(bytes.data()) + pos);
}

// All three stamps mark a 20,444-byte header, but only kFormatStamp also means that the records
// are stored as pages. The other two lead to ReadOldRecords.
bool KnownStamp(uint32_t stamp)
{
    return stamp == CDatabase::kFormatStamp || stamp == CDatabase::kFormatStampOld ||
           stamp == CDatabase::kFormatStampOld2;
}

// The whole inflated file (a plain file reads as it is); false when it cannot
// be opened, is damaged or is too large.
bool Inflate(const std::string& path, std::string& bytes, bool& opened)
{
    const auto file = CGzipStream::OpenToRead(path);
    opened = file != nullptr;
    if (!file)
        return false;
    uint8_t buffer[65536];
    int n;
    // A positive count continues, zero is the regular end and a negative count is an error.
    // Leaving through the size limit keeps n positive, so the final test reports an oversized file
    // as a failure too.
    while ((n = file->Read(buffer, sizeof buffer)) > 0) {
        bytes.append(reinterpret_cast<const char*>(buffer), size_t(n));
        if (bytes.size() > kMaxFileBytes)
            break;
    }
    return n == 0;
}

std::string ReadPlainFile(const std::string& path, bool& exists)
{
    std::ifstream in(path, std::ios::binary);
    exists = bool(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A write stamp from 0 to 32,767 that differs from the previous one, so that
// list files of the previous write are recognised as stale.
int32_t DrawStamp(int32_t previous)
{
    constexpr int32_t kStampMask = 0x7FFF;
    const auto& source = GralmState::Get().stampSource;
    static std::mt19937 rng{std::random_device{}()};
    int32_t stamp;
    do {
        // An installed source is asked only once, because it may return the same value for ever;
        // the random generator is asked again until the stamp differs.
        stamp = (source ? source() : int32_t(rng())) & kStampMask;
    } while (stamp == previous && !source);
    // Only an installed source can still give the previous stamp here. The next value is then
    // taken, wrapping from 32,767 to 0.
    return stamp == previous ? (stamp + 1) & kStampMask : stamp;
}

}  // namespace

// Drops accesses, views, pages and table entries but keeps the field definitions and the user
// data; Read clears those itself when the file is damaged. It takes m_tableLock, so the caller
// must not hold it.
void CDatabase::Empty()
{
    for (auto& access : m_accesses)
        access.reset();
    std::lock_guard<std::mutex> lock(m_tableLock);
    m_views.clear();
    m_pages.Clear();
    // The table keeps its size, since that size is what MaxRecords() returns.
    m_table.assign(m_table.size(), CPageStorage::BlockRef{});
    m_usedEntries = 0;
    m_header.highest = 0;
    m_header.recordCount = 0;
    m_header.accessCount = 0;
}

int16_t CDatabase::Read(bool resetCounters, const UniqueCallback& onRepairedUnique)
{
    std::string bytes;
    bool opened = false;
    const bool whole = Inflate(m_name, bytes, opened);
    // A file that cannot be opened returns before Empty(), so the database in memory stays as it
    // was.
    if (!opened)
        return kGralmNotFound;
    Empty();
    int16_t status = whole ? ReadBytes(bytes, onRepairedUnique) : int16_t(kGralmDamaged);
    // ReadBytes fills the members as it goes, so damage found late leaves half a database behind.
    // Empty() does not reset the header or the user data, hence the two extra assignments. Other
    // failure codes keep the header that was read.
    if (status == kGralmDamaged) {
        Empty();
        m_header = DatabaseHeader{};
        m_userData = {};
    }
    if (status == kGralmOk && resetCounters)
        m_added = m_rewritten = m_deleted = 0;
    return status;
}

// Takes the sections in file order: header, user data, accesses, records. pos moves past each one,
// and the accesses need the write stamp from the header. The checks across sections come last,
// when all records are in place.
int16_t CDatabase::ReadBytes(const std::string& bytes, const UniqueCallback& onRepairedUnique)
{
    size_t pos = sizeof(DatabaseHeader);
    int userEntries = gralm::kMaxFields;
    uint32_t stamp = 0;
    if (bytes.size() >= sizeof(DatabaseHeader))
        std::memcpy(&stamp, bytes.data() + offsetof(DatabaseHeader, formatStamp), 4);
    // The stamp sits in the last four bytes of the current header, so it can be tested only when
    // the file is at least that long.
    if (bytes.size() >= sizeof(DatabaseHeader) && KnownStamp(stamp)) {
        std::memcpy(&m_header, bytes.data(), sizeof m_header);
    } else {
        // The older header: 200 fields, its counts at other places.
        m_header = DatabaseHeader{};
        // Offsets follow from 30 + 200 * 80 = 16,030, where the counts begin; the status is at
        // 16,038 and the stamp in the last four bytes, at 16,440.
        if (bytes.size() < kOldHeaderSize || uint16_t(ShortAt(bytes, 16038)) != kStatusConverted ||
            uint32_t(LongAt(bytes, 16440)) != kFormatStampOld)
            return kGralmOldHeaderUnknown;
        std::memcpy(m_header.reserved0, bytes.data(), sizeof m_header.reserved0);
        std::memcpy(m_header.fields, bytes.data() + 30, 200 * sizeof(FieldAttributes));
        m_header.recordCount = ShortAt(bytes, 16030);
        m_header.fieldCount = ShortAt(bytes, 16032);
        m_header.accessCount = ShortAt(bytes, 16034);
        m_header.highest = ShortAt(bytes, 16036);
        m_header.writeStamp = LongAt(bytes, 16040);
        std::memcpy(m_header.reserved1, bytes.data() + 16044, sizeof m_header.reserved1);
        m_header.status = kStatusConverted;
        m_header.formatStamp = int32_t(kFormatStampOld);
        pos = kOldHeaderSize;
        userEntries = 200;
    }
    // A positive 16-bit count from an older file takes precedence over the 32-bit one. Write sets
    // both old fields to zero so that this cannot happen with a file it wrote.
    if (m_header.oldRecordCount > 0)
        m_header.recordCount = m_header.oldRecordCount;
    if (m_header.oldHighest > 0)
        m_header.highest = m_header.oldHighest;
    for (FieldAttributes& f : m_header.fields) {
        // An unknown type condemns the file, while a slot outside the access table only becomes
        // -1, because RemakeUniqueAccesses can make the index again.
        if (f.type < FIELDUNDEFINED || f.type > FIELDDOUBLE)
            return kGralmDamaged;
        f.name[sizeof f.name - 1] = '\0';
        if (f.uniqueAccess < 0 || f.uniqueAccess >= gralm::kMaxAccesses)
            f.uniqueAccess = -1;
    }
    if (m_header.status == 0)
        return kGralmHeaderStatusZero;
    if (m_header.highest < 0 || m_header.recordCount < 0)
        return kGralmDamaged;
    // Record numbers index m_table, so the highest must be below its size: with 32,767 entries,
    // 32,766 passes and 32,767 is refused. ReadOldRecords relies on this test for its own
    // indexing.
    if (m_header.highest >= MaxRecords())
        return m_header.highest > kHighestRecordsLimit ? kGralmTooManyRecordsHigh : kGralmTooManyRecords;
    if (m_header.accessCount < 0 || m_header.accessCount > gralm::kMaxAccesses)
        return kGralmDamaged;
    for (int i = 0; i < userEntries; ++i)
        if (!m_userData[size_t(i)].Read(bytes, pos))
            return kGralmDamaged;
    if (const int16_t status = ReadAccesses(bytes, pos); status != kGralmOk)
        return status;

    const int32_t expected = m_header.recordCount;
    Progress(0, nullptr, expected, 0);
    int16_t status = kGralmOk;
    if (uint32_t(m_header.formatStamp) == kFormatStamp) {
        size_t at = pos;
        // Hands out at most what is left: with 100 bytes remaining, a request for 4,096 gives 100
        // and the next one 0. at never passes the end, so the subtraction cannot wrap.
        const auto reader = [&bytes, &at](uint8_t* data, size_t size) {
            const size_t n = std::min(size, bytes.size() - at);
            std::memcpy(data, bytes.data() + at, n);
            at += n;
            return n;
        };
        {
            // The block ends the lock before CheckLoadedBodies, which takes the same non-recursive
            // mutex.
            std::lock_guard<std::mutex> lock(m_tableLock);
            m_usedEntries = m_pages.Load(reader, m_table, expected, [this, expected](int32_t read, int32_t) {
                if (read % 64 == 0)
                    Progress(0, nullptr, expected, read);
            });
            // The number of records really loaded replaces the count claimed by the header.
            m_header.recordCount = m_usedEntries;
        }
        CheckLoadedBodies(onRepairedUnique);
    } else {
        status = ReadOldRecords(bytes, pos, onRepairedUnique);
    }
    // Comes before the status test so that a failed reading also ends its progress display.
    Progress(-1, nullptr, 0, 0);
    if (status != kGralmOk)
        return status;

    // A saved list is used only when each entry names a record that exists.
    for (auto& access : m_accesses) {
        if (!access || access->m_state != CAccess::kUpToDate)
            continue;
        for (int32_t i = 0; i < access->m_length; ++i) {
            // A list can match the stamps and still name a record that was dropped as beyond
            // repair, so this runs after the records are checked. One bad entry is enough to make
            // the whole list out of date.
            if (!HasRecord(access->m_list.Get(i))) {
                access->m_state = CAccess::kOutOfDate;
                break;
            }
        }
    }
    // Must follow the list check above, which may have just put a unique index out of date; it is
    // then rebuilt here.
    RemakeUniqueAccesses();
    CheckRecordCount();
    return kGralmOk;
}

// Reads the access blocks and leaves pos at the first record byte. Each access stays in a local
// pointer until its block has passed every check, so a damaged block never reaches m_accesses.
int16_t CDatabase::ReadAccesses(const std::string& bytes, size_t& pos)
{
    const int count = m_header.accessCount;
    // Counted again from zero as slots are filled, so the count never runs ahead of the accesses
    // present.
    m_header.accessCount = 0;
    for (int i = 0; i < count; ++i) {
        if (bytes.size() - pos < kAccessHeaderSize || bytes.compare(pos, 4, "accs") != 0)
            return kGralmDamaged;
        const int16_t criteria = ShortAt(bytes, pos + 4), keys = ShortAt(bytes, pos + 6);
        const int16_t number = ShortAt(bytes, pos + 8), oldLength = ShortAt(bytes, pos + 10);
        const int32_t stamp = LongAt(bytes, pos + 12), length = LongAt(bytes, pos + 16);
        // An occupied slot means that two blocks carry the same number, which counts as damage.
        // The limits on criteria and keys also protect the fixed arrays that are filled below.
        if (criteria < 0 || criteria > CAccess::kMaxCriteria || keys < 0 || keys > CAccess::kMaxKeys ||
            number < 0 || number >= gralm::kMaxAccesses || m_accesses[size_t(number)] || length < 0)
            return kGralmDamaged;
        const size_t size =
            kAccessHeaderSize + sizeof(ExtractDescr) * size_t(criteria) + sizeof(SortKey) * size_t(keys);
        // The first test covered only the 78 fixed bytes; this one covers the criteria and keys as
        // well, before anything is copied.
        if (bytes.size() - pos < size)
            return kGralmDamaged;
        auto access = std::make_unique<CAccess>(this, 0);
        char name[50];
        std::memcpy(name, bytes.data() + pos + 28, sizeof name);
        name[sizeof name - 1] = '\0';
        access->m_name = name;
        std::memcpy(access->m_criteria, bytes.data() + pos + kAccessHeaderSize,
                    sizeof(ExtractDescr) * size_t(criteria));
        std::memcpy(access->m_keys,
                    bytes.data() + pos + kAccessHeaderSize + sizeof(ExtractDescr) * size_t(criteria),
                    sizeof(SortKey) * size_t(keys));
        pos += size;
        // The first criterion's marker decides for the whole block. Setting the marker after the
        // move records that the criterion now has the current layout.
        if (criteria > 0 && access->m_criteria[0].marker != CAccess::kCriterionMarker) {
            // The older layout kept the values 80 bytes earlier.
            for (int c = 0; c < criteria; ++c) {
                auto* raw = reinterpret_cast<uint8_t*>(&access->m_criteria[c]);
                // Moves the 24 value bytes from offset 108 to 188 within the same criterion.
                std::memmove(raw + kValueOffset, raw + kOldValueOffset, kMovedValueBytes);
                access->m_criteria[c].marker = CAccess::kCriterionMarker;
            }
        }
        for (int c = 0; c < criteria; ++c) {
            ExtractDescr& e = access->m_criteria[c];
            if (e.field < 0 || e.field >= gralm::kMaxFields || e.type < 0 || e.type > FIELDDOUBLE)
                return kGralmDamaged;
            e.text[CAccess::kMaxPattern] = '\0';
        }
        for (int k = 0; k < keys; ++k) {
            const SortKey& key = access->m_keys[k];
            if (key.field < 0 || key.field >= gralm::kMaxFields || key.type < 0 || key.type > FIELDDOUBLE)
                return kGralmDamaged;
        }
        access->m_criteriaUsed = criteria;
        access->m_keysUsed = keys;
        access->m_number = number;
        access->m_length = length;
        access->m_state = CAccess::kNotBuilt;
        // A length of zero or more in the 16-bit place comes from the older form: it is used as it
        // is and no list file is looked for. A negative one means that the 32-bit length counts.
        if (oldLength >= 0) {
            access->m_length = oldLength;
            access->m_state = CAccess::kOutOfDate;
        } else if (const std::string path = access->ListPath(); !path.empty()) {
            bool exists = false;
            const std::string list = ReadPlainFile(path, exists);
            // Without a list file the access stays kNotBuilt; with one that does not fit it is
            // kOutOfDate.
            if (exists) {
                access->m_state = CAccess::kOutOfDate;
                // The stamps in the list file, the access block and the header must all agree.
                // After a quick write the header may say 1200 while the untouched list file still
                // says 700, and the list is then refused. The list itself starts after the 8-byte
                // file header.
                if (list.size() >= 8 && LongAt(list, 4) == m_header.writeStamp &&
                    stamp == m_header.writeStamp && access->m_list.Read(list.substr(8), length))
                    access->m_state = CAccess::kUpToDate;
                else
                    access->m_list.Truncate(0);
            }
        }
        m_accesses[size_t(number)] = std::move(access);
        ++m_header.accessCount;
    }
    // A unique-field index is kept only while a unique field names it.
    for (int16_t n = 0; n < gralm::kMaxAccesses; ++n) {
        if (!m_accesses[size_t(n)] || std::strncmp(m_accesses[size_t(n)]->GetName(), "_UNIQ_", 6) != 0)
            continue;
        bool named = false;
        // The field must be defined, still be unique and point to this very slot; otherwise the
        // index serves no field and is deleted.
        for (const FieldAttributes& f : m_header.fields)
            named = named || (f.type != FIELDUNDEFINED && f.unique && f.uniqueAccess == n);
        if (!named)
            DelAccess(n);
    }
    return kGralmOk;
}

// Checks every loaded body on a copy and changes the pages only when needed. Both CheckBody calls,
// and with them the callback, come before the lock is taken.
void CDatabase::CheckLoadedBodies(const UniqueCallback& onRepairedUnique)
{
    bool dropped = false;
    for (int32_t n = 0; n < MaxRecords(); ++n) {
        if (!m_table[size_t(n)])
            continue;
        std::string body = CPageStorage::BlockBody(m_table[size_t(n)]);
        CRecord::BodyCheck check = CRecord::CheckBody(body, *this, false, nullptr);
        if (check == CRecord::BodyCheck::Intact)
            continue;
        // The first pass runs without the callback, the second passes it on. A body that the
        // second pass still calls Repaired is kept; only Failed or an empty body drops the record.
        if (check == CRecord::BodyCheck::Repaired)  // the repaired body is checked again
            check = CRecord::CheckBody(body, *this, true, onRepairedUnique);
        std::lock_guard<std::mutex> lock(m_tableLock);
        if (check == CRecord::BodyCheck::Failed || body.empty()) {
            m_pages.Free(m_table[size_t(n)]);
            // The freed block must leave the table as well, and both counts go down together, or
            // later lookups would reach a block that is gone.
            m_table[size_t(n)] = CPageStorage::BlockRef{};
            --m_usedEntries;
            --m_header.recordCount;
            dropped = true;
        } else {
            // The repaired body may have another size, so the table must take the reference that
            // Store returns.
            m_table[size_t(n)] = m_pages.Store(n, reinterpret_cast<const uint8_t*>(body.data()),
                                               uint32_t(body.size()), m_table[size_t(n)]);
        }
    }
    if (dropped)
        gralm::Notice("Une anomalie a \xE9t\xE9 corrig\xE9"
                      "e dans le fichier lu.",
                      true);
}

// An entry's position gives its record number: deleted ("rdel") and dropped entries use up a
// number too. A stream that ends early is accepted with the records read so far, whereas an
// unknown tag is damage.
int16_t CDatabase::ReadOldRecords(const std::string& bytes, size_t pos,
                                  const UniqueCallback& onRepairedUnique)
{
    int32_t read = 0;
    bool dropped = false;
    for (int32_t n = 0; n <= m_header.highest && bytes.size() - pos >= 4; ++n) {
        if (bytes.compare(pos, 4, "rdel") == 0) {
            pos += 4;
            continue;
        }
        if (bytes.compare(pos, 4, "rcrd") != 0)
            return kGralmDamaged;
        if (bytes.size() - pos < 10)
            break;  // the stream ends inside the entry: the reading ends
        // The body begins right after the tag, so these words are at its offsets 2 and 4. The cast
        // to unsigned keeps sizes above 32,767 from turning negative.
        const uint16_t capacity = uint16_t(ShortAt(bytes, pos + 6)), used = uint16_t(ShortAt(bytes, pos + 8));
        if (used < CRecord::kEmptyBody)
            return kGralmDamaged;
        if (bytes.size() - pos - 4 < used)
            break;
        std::string body = bytes.substr(pos + 4, used);
        pos += 4 + used;
        // Only the used bytes are in the file; the rest of the capacity is filled with zeros. With
        // capacity 64 and used 40, pos moves by 44 and the body becomes 64 bytes. With capacity 30
        // and used 40 it becomes 40, and the size word is corrected to match.
        body.resize(std::max<size_t>(capacity, used), '\0');
        gralm::PutWord(reinterpret_cast<uint8_t*>(body.data()) + 2, uint16_t(body.size()));
        CRecord::BodyCheck check = CRecord::CheckBody(body, *this, false, nullptr);
        if (check == CRecord::BodyCheck::Repaired)
            check = CRecord::CheckBody(body, *this, true, onRepairedUnique);
        if (check == CRecord::BodyCheck::Failed) {
            dropped = true;
            continue;
        }
        std::lock_guard<std::mutex> lock(m_tableLock);
        m_table[size_t(n)] = m_pages.Store(n, reinterpret_cast<const uint8_t*>(body.data()),
                                           uint32_t(body.size()), m_table[size_t(n)]);
        ++read;
        if (read % 64 == 0)
            Progress(0, nullptr, m_header.recordCount, read);
    }
    if (dropped)
        gralm::Notice("Une anomalie a \xE9t\xE9 corrig\xE9"
                      "e dans le fichier lu.",
                      true);
    m_usedEntries = read;
    // Dropped records also cause a difference here. It is reported but does not fail the reading;
    // the count of stored records wins.
    if (read != m_header.recordCount) {
        gralm::ReportError("CDatabase::Read: nombre de records ne correspond pas", gralm::kModuleDatabase,
                           __LINE__);
        m_header.recordCount = read;
    }
    return kGralmOk;
}

// Every unique field gets back its "_UNIQ_" index when the file lost it; an
// access that is not such an index is never deleted for it.
void CDatabase::RemakeUniqueAccesses()
{
    for (int16_t field = 0; field < gralm::kMaxFields; ++field) {
        FieldAttributes& f = m_header.fields[field];
        if (f.type == FIELDUNDEFINED || !f.unique)
            continue;
        // The slot is cleared first so that the field does not keep pointing to an access that is
        // not its index.
        if (!UniqueAccessOf(field)) {
            f.uniqueAccess = -1;
            MakeUniqueAccess(field);
        }
        // Looked up again because making the index may have failed. One loaded with a valid list
        // is left alone, which saves the rebuild.
        if (CAccess* index = UniqueAccessOf(field); index && index->m_state != CAccess::kUpToDate)
            index->BuildList();
    }
}

// Returns 0 or an errno value, not one of the kGralm codes. The sections are gathered in memory in
// the order ReadBytes expects, and the named file is replaced only after the temporary one is
// completely written and closed.
int CDatabase::Write(int quick)
{
    const time_t now = std::time(nullptr);
    // The temporary file lies beside the target, so the rename stays within one file system and
    // replaces the old file in one step.
    std::string temp = m_name + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return errno ? errno : 1;
    // The new file keeps the permissions of the one it replaces.
    struct stat st { };
    if (stat(m_name.c_str(), &st) == 0) {
        fchmod(fd, st.st_mode & 07777);
    } else {
        // mkstemp creates the file for its owner only, so a new database needs the usual
        // permissions set. The mask can be read only by setting it, hence the second call; a mask
        // of 022 gives 0644.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    const auto file = CGzipStream::WriteTo(fd);
    // The header must be final before it is copied into out below. The new stamp also goes into
    // the access blocks and list files, which ties them to this write.
    m_header.status = kStatusWritten;
    m_header.writeStamp = DrawStamp(m_header.writeStamp);
    m_header.formatStamp = int32_t(kFormatStamp);
    m_header.oldRecordCount = 0;
    m_header.oldHighest = 0;

    std::string out(reinterpret_cast<const char*>(&m_header), sizeof m_header);
    // All 250 entries are written, undefined fields included, because the reader expects exactly
    // that many.
    for (const CFieldUserData& entry : m_userData)
        entry.Write(out);
    for (const auto& access : m_accesses) {
        if (!access)
            continue;
        out += access->Block(m_header.writeStamp);
        // A quick write leaves the old list files with their old stamp, so the next Read treats
        // those lists as out of date.
        if (!quick)
            WriteListFile(*access);
    }
    if (!quick)
        Progress(1, nullptr, m_header.recordCount, 0);
    {
        // Compacting and copying happen under one lock, so no record can change between the two.
        // Compact gets the table because moved blocks need new references there.
        std::lock_guard<std::mutex> lock(m_tableLock);
        if (!quick)
            m_pages.Compact(m_table);
        out += m_pages.Write();
    }
    CheckRecordCount();
    Progress(-1, nullptr, 0, 0);
    if (!quick)
        m_added = m_rewritten = m_deleted = 0;

    // Cleared so that an error left by an earlier call is not reported; EIO stands in when a
    // failure sets no errno.
    errno = 0;
    const bool written = file->Write(out.data(), out.size());
    // Close is evaluated first and therefore runs even after a failed write, so the stream is
    // finished before the temporary file is renamed or removed.
    int error = file->Close() && written ? 0 : (errno ? errno : EIO);
    if (error || std::rename(temp.c_str(), m_name.c_str()) != 0) {
        error = error ? error : errno;
        unlink(temp.c_str());
        return error ? error : 1;
    }
    // Both file times are set to one minute before the write began.
    const utimbuf times{now - 60, now - 60};
    utime(m_name.c_str(), &times);
    return 0;
}

// An up-to-date list goes to its list file; any other list's file goes away.
void CDatabase::WriteListFile(const CAccess& access) const
{
    const std::string path = access.ListPath();
    if (path.empty())
        return;
    // Removing the file keeps an outdated list from being found at the next Read.
    if (access.m_state != CAccess::kUpToDate) {
        unlink(path.c_str());
        return;
    }
    // The result is ignored because the folder usually exists already; if it cannot be made,
    // opening the file below fails.
    mkdir(ListFolder().c_str(), 0777);
    uint8_t header[8] = {};
    // Bytes 0 to 3 stay zero, the stamp is at 4 and the list starts at 8, just as ReadAccesses
    // expects.
    gralm::PutLong(header + 4, m_header.writeStamp);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    const std::string list = access.m_list.Write();
    file.write(list.data(), std::streamsize(list.size()));
    // A failure is not passed on to Write: without the file the access is merely loaded as
    // kNotBuilt.
    if (!file)
        unlink(path.c_str());
}
