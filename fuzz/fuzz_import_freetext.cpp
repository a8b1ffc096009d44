// Imports arbitrary bytes as a withholding-tax tariff file; a first line
// that is neither of the fixed layouts' makes it the free text layout.
#include "fuzz/TariffImportFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzinput::ImportTariffFile("import_freetext", std::string(), data, size);
}
