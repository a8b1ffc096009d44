// Reads arbitrary bytes as the field table and the company coefficients of
// an older document (the older archive), then asks every entry and index for
// what the conversion uses of it.
#include <cstdint>
#include <vector>

#include "duzazore/core/CCoefficientTable.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/core/COldFieldTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    COldArchive ar(std::vector<uint8_t>(data, data + size));
    COldFieldTable fields;
    fields.Read(ar);
    CCoefficientTable coefficients;
    coefficients.ReadOldCoefficients(ar);

    size_t total = 0;
    for (int i = 0; i < COldFieldTable::kEntries; ++i) {
        total += fields.GetNames(i).GetText(0, -1, true).size() + fields.GetLibelle(i).size();
        total += fields.GetDebit(i).size() + fields.GetCredit(i).size() + fields.GetAnalytic(i).size();
        total +=
            size_t(fields.GetKind(i) + fields.GetDetFlags(i) + fields.GetModeCompta(i) + fields.GetNumber(i));
        total += fields.GetCarryOver(i) ? 1 : 0;
    }
    for (int i = 0; i <= CCoefficientTable::kCount; ++i) {
        total += size_t(int32_t(coefficients.GetCoefficient(i, CCoefficientTable::kSetA).Int()));
        total += size_t(int32_t(coefficients.GetCoefficient(i, CCoefficientTable::kSetB).Int()));
        total += size_t(coefficients.GetDecimals(i));
    }
    return total == size_t(-1);
}
