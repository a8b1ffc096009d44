// A database file (its length in the first 4 bytes, then its bytes) and,
// after it, the list file of access 0: read, every access walked with a
// cursor and every field read, then written and read again, which must give
// the same records.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "fuzz/FuzzInput.h"
#include "fuzz/QuietUi.h"
#include "gralm32/CAccess.h"
#include "gralm32/CCursor.h"
#include "gralm32/CDatabase.h"
#include "gralm32/CRecord.h"
#include "gralm32/GralmStatus.h"

namespace {

const std::string& Folder()
{
    // Made on the first call and then shared by every run of the process, so each run finds the
    // files the last one left.
    static const std::string folder = fuzzinput::TempFolder("gralm");
    return folder;
}

void ReadFields(const CRecord& record)
{
    for (int16_t field = 0; field < 250; ++field) {
        if (!record.FieldPresent(field))
            continue;
        // Starting from 0 means the loop below does nothing if no size is filled in.
        int16_t count = 0;
        record.GetFieldArraySize(field, count);
        for (int i = 0; i < count; ++i) {
            const char* text = nullptr;
            int32_t l;
            Fract64 f;
            // The length is taken only after a successful read, as text may still be null
            // otherwise.
            if (record.GetFieldPtr(field, i, &text) == kGralmOk && std::strlen(text) > 64000)
                std::abort();
            // Asked for whatever the field's type is; the results are ignored, only the reading
            // matters.
            record.GetFieldPtr(field, i, &l);
            record.GetFieldPtr(field, i, &f);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzinput::QuietUi::Installed();
    if (size < 4)
        return 0;
    uint32_t length;
    std::memcpy(&length, data, 4);
    // A length beyond the input is cut to what is there: with 10 bytes and a stated length of 100,
    // the database gets 6 and no list file is written.
    length = std::min<uint32_t>(length, uint32_t(size - 4));
    const std::string path = Folder() + "/DATA.DB0";
    const std::string lists = Folder() + "/DATA.$B0";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 4), length);
    mkdir(lists.c_str(), 0700);
    // Removes the list of an earlier run; otherwise an input without list bytes would be read with
    // a stale one, and its result could not be repeated.
    unlink((lists + "/acc00.acc").c_str());
    if (size - 4 > length)
        std::ofstream(lists + "/acc00.acc", std::ios::binary)
            .write(reinterpret_cast<const char*>(data + 4 + length), std::streamsize(size - 4 - length));

    CDatabase db;
    db.SetName(path.c_str());
    if (db.Read() != kGralmOk)
        return 0;
    for (int16_t n = 0; n < 250; ++n) {
        int16_t status = 0;
        if (!db.LookupAccess(n, status))
            continue;
        CCursor cursor(&db, 0);
        cursor.UseAccess(n);
        int steps = 0;
        // The record under the cursor is read before the first move. Each one is given back to the
        // database before the next step, and an access stops after 1000 records, which also ends a
        // walk that goes in circles.
        do {
            CRecord* record = nullptr;
            if (cursor.GetRecord(record) != kGralmOk)
                break;
            ReadFields(*record);
            db.TrashRecord(record);
        } while (cursor.CursorNext() == kGralmOk && ++steps < 1000);
    }
    // Taken before writing; the second read is compared by this count, not by field contents.
    const int32_t records = db.NbOfRecords32();
    if (db.Write(0) != 0)
        return 0;
    CDatabase again;
    again.SetName(path.c_str());
    if (again.Read() != kGralmOk || again.NbOfRecords32() != records)
        std::abort();  // what we wrote must read back whole
    return 0;
}
