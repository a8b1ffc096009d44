// Imports arbitrary bytes as the records of a withholding-tax tariff file of
// the federal record layout (a header record is added).
#include "fuzz/TariffImportFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzinput::ImportTariffFile("import_federal", "00GE20090101", data, size);
}
