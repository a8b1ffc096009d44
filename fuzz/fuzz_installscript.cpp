// Reads arbitrary bytes as an install script, then expands every stored
// line and value as the installation steps would, without stopping on an
// undefined variable.
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "fuzz/QuietUi.h"
#include "install/CInstallAbort.h"
#include "install/CInstallContext.h"
#include "install/ScriptReader.h"

// Points NORVALE_ROOT at a temporary folder once, before the first input, because each run builds
// its source path from getenv and a std::string can't be made from null. The same bytes are then
// read once per install scope, each time into a fresh context.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("NORVALE_ROOT", fuzzinput::TempFolder("installscript").c_str(), 1);
    fuzzinput::QuietUi::Installed();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (platform::InstallScope scope :
         {platform::InstallScope::PerUser, platform::InstallScope::SystemWide}) {
        CInstallContext context(scope);
        context.srcPath = std::string(getenv("NORVALE_ROOT")) + "/";
        context.dstPath = "/opt/App";
        try {
            CScriptReader(context).ReadText(std::string(reinterpret_cast<const char*>(data), size));
        } catch (const CInstallAbort&) {
            // A script that aborts ends only this scope; the other one still reads the same bytes.
            continue;
        }
        // Neither result is tested, so a failed expansion doesn't end the loops.
        int ok = 0;
        std::string last;
        for (const SectionRow& row : SectionRows()) {
            for (std::string line : context.script.List(row.store))
                context.ExpandVariables(line, &last, &ok);
            std::string value = context.script.Value(row.store);
            context.ExpandVariables(value, &last, &ok);
            (void)context.ExpandTitle(value);
        }
    }
    return 0;
}
