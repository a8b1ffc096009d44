// Reads arbitrary bytes as a withholding-tax table of an older-format
// document, then looks rates up in it.
#include <cstdint>
#include <vector>

#include "duzazore/core/COldArchive.h"
#include "duzazore/document/CImpotTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    COldArchive ar(std::vector<uint8_t>(data, data + size));
    CImpotTable table;
    const bool read = table.ReadOldImpotTable(ar);
    Fract64 rate;
    Fract64 third;
    int total = table.Lookup(Fract64(3000), rate, third, true);
    total += table.Lookup(Fract64(-1), rate, third, false);
    return read && total < 0;
}
