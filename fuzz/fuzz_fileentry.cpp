// Reads arbitrary bytes as the [FILES] lines of an install script: each
// line is taken apart as the copy engine does, its uninstall record written
// and read back, and its destination checked to be the one recorded.
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "fuzz/QuietUi.h"
#include "install/CInstallAbort.h"
#include "install/CInstallContext.h"
#include "install/UninstallRecords.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("NORVALE_ROOT", fuzzinput::TempFolder("fileentry").c_str(), 1);
    fuzzinput::QuietUi::Installed();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* source : {"/media/setup/", "/media/setup/32/"}) {
        CInstallContext context(platform::InstallScope::PerUser);
        context.srcPath = source;
        context.dstPath = "/opt/App";
        context.script.List(kStrings) = {"SUB = \"lib\""};
        size_t start = 0;
        while (start < bytes.size()) {
            size_t end = bytes.find('\n', start);
            if (end == std::string::npos)
                end = bytes.size();
            const std::string line = bytes.substr(start, end - start);
            start = end + 1;
            CFileEntry entry;
            try {
                entry = context.ParseFileEntry(line);
            } catch (const CInstallAbort&) {
                continue;
            }
            if (entry.diskMarker)
                continue;
            if (entry.destFolder.size() > entry.destination.size() || entry.size < 0)
                abort();
            const std::string record = ".D" + EscapeRecordText(entry.destination) + "\r\n";
            const auto records = ParseUninstallLog(record);
            if (records.size() != 1 || records[0].text != entry.destination)
                abort();
        }
    }
    return 0;
}
