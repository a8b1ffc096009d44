// A record section of a database file through the page loader: every record
// read is checked and read field by field, then the pages are compacted,
// written and loaded again, which must give the same records without a
// single repair.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/QuietUi.h"
#include "gralm32/CDatabase.h"
#include "gralm32/CPageStorage.h"
#include "gralm32/CRecord.h"

namespace {

CPageStorage::Reader ReaderOf(const uint8_t* data, size_t size)
{
    // The position is shared, so copies of the reader go on from the same place instead of
    // starting again. With 10 bytes, requests of 8 return 8, 2 and then 0. The bytes themselves
    // are not copied and must outlive the reader.
    auto pos = std::make_shared<size_t>(0);
    return [data, size, pos](uint8_t* out, size_t want) {
        const size_t n = std::min(want, size - *pos);
        std::memcpy(out, data + *pos, n);
        *pos += n;
        return n;
    };
}

// Fields 0 to 9: each type, scalar and array.
CDatabase& Definitions()
{
    static CDatabase db;
    // The initialiser of a static runs once, so the fields are created a single time for all runs.
    // Type 2, for example, becomes scalar field 1 and array field 6.
    static const bool made = [] {
        for (int16_t type = FIELDSTRING; type <= FIELDDOUBLE; ++type) {
            db.CreateField(int16_t(type - 1), "s", type, type == FIELDLONG, 0, 0, nullptr, 0);
            db.CreateField(int16_t(type + 4), "a", type, 0, 0, 1, nullptr, 0);
        }
        return true;
    }();
    (void)made;
    return db;
}

void ReadEveryField(const CRecord& record)
{
    for (int16_t field = 0; field < 10; ++field) {
        int16_t count = 0;
        record.GetFieldArraySize(field, count);
        // Goes one element below and one past the array on purpose, to try the index checks; an
        // empty array is still asked for -1 and 0.
        for (int i = -1; i <= count; ++i) {
            const char* text = nullptr;
            int16_t s;
            int32_t l;
            Fract64 f;
            double d;
            if (record.GetFieldPtr(field, i, &text) == 0 && std::strlen(text) > 64000)
                std::abort();
            record.GetFieldPtr(field, i, &s);
            record.GetFieldPtr(field, i, &l);
            record.GetFieldPtr(field, i, &f);
            record.GetFieldPtr(field, i, &d);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzinput::QuietUi& ui = fuzzinput::QuietUi::Installed();
    CDatabase& db = Definitions();
    CPageStorage pages;
    CPageStorage::RecordTable table(64);
    pages.Load(ReaderOf(data, size), table, 0, nullptr);
    for (const auto& block : table) {
        if (!block)
            continue;
        // The check works on a copy, so the table keeps its block as loaded. Records that fail are
        // only left out of the field reading: they are still compacted, written and compared
        // below.
        std::string body = CPageStorage::BlockBody(block);
        if (CRecord::CheckBody(body, db, true, [](int32_t) {}) == CRecord::BodyCheck::Failed)
            continue;
        std::unique_ptr<CRecord> record(db.NewRecordFromBody(body));
        ReadEveryField(*record);
    }

    pages.Compact(table);
    const std::string written = pages.Write();
    CPageStorage again;
    CPageStorage::RecordTable reloaded(64);
    // Counted after compacting, so that the second load is told how many records the written pages
    // hold; the first load passes 0.
    int32_t count = 0;
    for (const auto& block : table)
        count += block ? 1 : 0;
    // The box counter lasts across runs and includes boxes shown for the damaged input, so only
    // its change during the second load counts.
    const int before = ui.boxes;
    again.Load(ReaderOf(reinterpret_cast<const uint8_t*>(written.data()), written.size()), reloaded, count,
               nullptr);
    if (ui.boxes != before)
        std::abort();  // our own output needed a repair
    // Records are compared slot by slot: each must come back under its own number with the same
    // body, and an empty slot must stay empty.
    for (size_t r = 0; r < table.size(); ++r) {
        if (bool(table[r]) != bool(reloaded[r]))
            std::abort();
        if (table[r] && CPageStorage::BlockBody(table[r]) != CPageStorage::BlockBody(reloaded[r]))
            std::abort();
    }
    return 0;
}
