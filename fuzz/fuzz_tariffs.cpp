// Reads arbitrary bytes as a chunk stream holding the withholding-tax tables
// ("SIMP" with one "BTMT" per table and "TMNT" columns), then looks rates up
// in every table, renames one through the name rules and writes them back.
#include <cstdint>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/document/CImpotTableSlots.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("tariffs");
    static const std::string out = fuzzinput::TempPath("tariffs-out");
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;

    CImpotTableSlots tables;
    CChunkArchive ar;
    if (ar.Open(path, true) != 0)
        return 0;
    tables.Serialize(ar);
    ar.Close();

    size_t total = 0;
    for (int slot = 0; slot < CImpotTableSlots::kSlots; ++slot) {
        Fract64 rate;
        Fract64 third;
        for (int64_t amount : {0, 2500, 1000000})
            total += size_t(tables.LookupImpotTariff(Fract64(amount), slot, rate, third, slot % 2 == 1));
        total += size_t(tables.GetImpotTableKind(slot + 1) & 1);
    }
    std::string name;
    if (tables.GetImpotTableName(0, name))
        total += size_t(tables.FindOrCreateImpotTable(name + ".09"));
    CChunkArchive writer;
    if (writer.Open(out, false, false) == 0) {
        tables.Serialize(writer);
        writer.Close();
    }
    return total == size_t(-1);
}
