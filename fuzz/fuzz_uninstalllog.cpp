// Reads arbitrary bytes as an uninstall log and checks that every record's
// text survives being written and read again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "install/UninstallRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const LogRecord& r : ParseUninstallLog(std::string(reinterpret_cast<const char*>(data), size))) {
        const std::vector<LogRecord> again =
            ParseUninstallLog(std::string(".") + r.kind + EscapeRecordText(r.text));
        if (again.size() != 1 || again[0].text != r.text)
            abort();
    }
    return 0;
}
