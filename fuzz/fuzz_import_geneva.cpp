// Imports arbitrary bytes as the rows of a withholding-tax tariff file of
// the Geneva fixed-column layout (the layout's first line is added).
#include "fuzz/TariffImportFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string first = "09" + std::string(42, ' ') + std::string(104, '0') + "X";
    return fuzzinput::ImportTariffFile("import_geneva", first, data, size);
}
