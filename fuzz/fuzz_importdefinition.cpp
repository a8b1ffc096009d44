// Reads arbitrary bytes as a salary import definition file (".ifs6"), then
// writes what was read and reads it back: the same definition.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "duzazore/exchange/ImportDefinitionFile.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("importdefinition");
    static const std::string out = fuzzinput::TempPath("importdefinition-out");
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;
    ImportDefinition read;
    if (ReadImportDefinitionFile(path, read) != ImportDefinitionRead::Read)
        return 0;
    if (read.separator < 0 || read.separator > 3)
        std::abort();
    ImportDefinition again;
    if (!WriteImportDefinitionFile(out, read) ||
        ReadImportDefinitionFile(out, again) != ImportDefinitionRead::Read || again.columns != read.columns ||
        again.firstLine != read.firstLine)
        std::abort();
    return 0;
}
