// Reads arbitrary bytes as an uninstall log and runs the removal it asks
// for over a small installation, then checks that nothing outside the
// installation and the removal's places went, and that every record
// written back reads the same. "@" in the input stands for the folder of
// the installation's tree, so that the paths reach it.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "fuzz/QuietUi.h"
#include "install/CUninstallRun.h"
#include "install/UninstallRecords.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

namespace {

std::string g_root;

void Touch(const std::string& path)
{
    const uint8_t byte = 'x';
    if (!fuzzinput::WriteInput(path, &byte, 1))
        abort();
}

bool Exists(const std::string& path)
{
    struct stat st { };
    return lstat(path.c_str(), &st) == 0;
}

// The installation, a place of the removal and what must stay.
void LayOut()
{
    for (const char* folder : {"/inst", "/inst/sub", "/places", "/outside", "/home"})
        mkdir((g_root + folder).c_str(), 0755);
    for (const char* file : {"/inst/a", "/inst/sub/b", "/places/p", "/outside/keep", "/home/keep"})
        Touch(g_root + file);
    platform::Registry::CreateKey(platform::RegRoot::LocalMachine, "Software\\Norvale\\App\\Setup");
    platform::Registry::SetString(platform::RegRoot::LocalMachine, "Software\\Norvale\\App\\Setup",
                                  "InstallDir", g_root + "/inst");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_root = fuzzinput::TempFolder("uninstalllog");
    setenv("NORVALE_ROOT", g_root.c_str(), 1);
    fuzzinput::QuietUi::Installed();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; (at = bytes.find('@', at)) != std::string::npos; at += g_root.size())
        bytes.replace(at, 1, g_root);

    // Every record written back reads the same.
    const std::vector<LogRecord> records = ParseUninstallLog(bytes);
    std::string written;
    for (const LogRecord& r : records)
        written += std::string(".") + r.kind + EscapeRecordText(r.text) + "\r\n";
    const std::vector<LogRecord> again = ParseUninstallLog(written);
    if (again.size() != records.size())
        abort();
    for (size_t i = 0; i < records.size(); ++i) {
        if (again[i].kind != records[i].kind || again[i].text != records[i].text)
            abort();
    }

    LayOut();
    const std::string log = g_root + "/inst/INSTALL.LOG";
    if (!fuzzinput::WriteInput(log, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        abort();
    chmod(log.c_str(), 0644);
    CUninstallRun run(log, {g_root + "/places"});
    if (run.Load() == CUninstallRun::kDone)
        run.Run();
    if (!Exists(g_root + "/outside/keep") || !Exists(g_root + "/home/keep"))
        abort();
    return 0;
}
