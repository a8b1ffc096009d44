#pragma once
// What the tariff-import fuzz targets share: the input, after a first line
// that fixes the file's layout, is imported as a tariff file, then every
// table is looked up.
#include <cstdint>
#include <string>

#include "duzazore/document/CImpotImport.h"
#include "duzazore/document/CImpotTableSlots.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/QuietUi.h"

namespace fuzzinput {

// firstLine empty: the input is the whole file.
inline int ImportTariffFile(const char* name, const std::string& firstLine, const uint8_t* data, size_t size)
{
    static const std::string path = TempPath(name);
    QuietUi::Installed();
    std::string text = firstLine.empty() ? std::string() : firstLine + "\n";
    text.append(reinterpret_cast<const char*>(data), size);
    if (!WriteInput(path, reinterpret_cast<const uint8_t*>(text.data()), text.size()))
        return 0;

    CImpotTableSlots tables;
    CImpotImport import(tables);
    import.ImportImpotFile(path);
    Fract64 rate;
    Fract64 third;
    int total = 0;
    for (int slot = 0; slot < CImpotTableSlots::kSlots; ++slot)
        total += tables.LookupImpotTariff(Fract64(5000), slot, rate, third, true);
    return total < 0;
}

}  // namespace fuzzinput
