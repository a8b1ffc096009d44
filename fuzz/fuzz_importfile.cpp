// Reads arbitrary bytes as a salary import file under a definition drawn
// from the input's first bytes (separator, first line, columns), then checks
// the cells: fields of at most 255 characters, the period chosen or none.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "duzazore/exchange/SalaryImport.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/ImportFuzzDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("importfile");
    static const char* const kColumns[] = {"NUMEMPLO1", "MOISCOUR1",  "ANNEETRT1", "GROUPEEM1", "SALAIREM1",
                                           "TELEPHON1", "modeimport", "",          "INCONNUE1"};
    if (size < 3)
        return 0;
    CDuzazoreDoc& doc = fuzzinput::ImportDocument();
    CDuzazoreDoc::Settings& settings = doc.GetSettings();
    settings.importSeparator = data[0] % 4;
    settings.importFirstLine = 1 + data[1] % 4;
    const size_t count = std::min<size_t>(data[2] % 8, size - 3);
    settings.importColumns.clear();
    for (size_t i = 0; i < count; ++i)
        settings.importColumns.emplace_back(kColumns[data[3 + i] % std::size(kColumns)]);
    const size_t used = 3 + count;
    if (!fuzzinput::WriteInput(path, data + used, size - used))
        return 0;
    std::vector<ImportCell> cells;
    int period = 1;
    if (!ReadImportFile(doc, path, cells, period))
        return 0;
    if (period != 1 && period != -1)
        std::abort();
    for (const ImportCell& cell : cells) {
        if (cell.text.size() > 255 || (cell.month != 0 && cell.month != 2))
            std::abort();
    }
    return 0;
}
