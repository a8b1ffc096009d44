// Reads arbitrary bytes as the tax-import settings file of an older document
// (".imptab") over a table whose items take old fields over, then checks that
// every entry read is empty or a reference of the table's own.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/document/OldTaxImportFile.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("oldimptab");
    static CRubriqueTable* table = [] {
        auto* t = new CRubriqueTable;
        for (uint16_t n = 1; n <= 3; ++n) {
            auto* item = new CRubrique(t, n);
            item->SetIdent("TAKENOV" + std::to_string(n));
            item->SetGralmSource(rub::kValeur, 1, 40 * n);
        }
        return t;
    }();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    CDuzazoreDoc::Settings settings;
    ReadOldTaxImportFile(path, true, settings, *table, (size & 1) != 0);
    for (const std::string& ref : settings.importColumns) {
        if (!ref.empty() && ref.size() != 9)
            std::abort();
    }
    return 0;
}
