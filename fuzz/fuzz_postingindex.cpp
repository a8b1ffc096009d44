// Reads arbitrary bytes as the files a posting finds beside an accounting
// file (the input's parts, separated by zero bytes): its index, scanned for
// this document's source id and for the main exchange file of a series the
// viewer asks for, which is then read with its per-target file; the plan's
// period; and the remote deliveries' settings file, rewritten with the values
// it held and read back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dalvo32/CAccountPlan.h"
#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/DeliverySettings.h"
#include "fuzz/FuzzInput.h"
#include "platform/SilentUi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = fuzzinput::TempFolder("postingindex");
    static const std::string compta = folder + "/Compta 2024.cre";
    static const std::string main = folder + "/Salaires 2024.ecs";
    static platform::SilentUi ui;  // every question cancelled
    platform::SetUi(&ui);
    dalvo::CDalvoContext::Get().Reset();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!fuzzinput::WriteInput(compta, "") ||
        !fuzzinput::WriteInput(folder + "/Compta 2024.ecc", fuzzinput::Part(text, 0)) ||
        !fuzzinput::WriteInput(folder + "/Compta 2024.crp", fuzzinput::Part(text, 1)) ||
        !fuzzinput::WriteInput(main, fuzzinput::Part(text, 2)) ||
        !fuzzinput::WriteInput(folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs",
                               fuzzinput::Part(text, 3)) ||
        !fuzzinput::WriteInput(folder + "/profile.ini", fuzzinput::Part(text, 4)))
        return 0;

    dalvo::Day from = 0;
    dalvo::Day to = 0;
    uint32_t used = dalvo::CAccountPlan::ReadPeriod(folder + "/Compta 2024.crp", from, to) ? to - from : 0;

    // A document posting into the accounting file: its source id comes from
    // the index's sections.
    {
        dalvo::CPostingEngine engine;
        engine.SetKind(2);
        engine.SetExchangePath(main);
        engine.ReadExchange("#DALVO\t9.2 \tECS\r\n\r\n#NEXT\t0\r\n#VALID\t0\r\n\r\n"
                            "#OUTFILE\t1; 01.01.2024; 31.12.2024; \"Compta 2024.cre\"; 0; 0\r\n\r\n#END\r\n",
                            true);
        used += uint32_t(engine.SourceId(0));
    }
    // The viewer of the accounting program asks for a series of the index.
    for (int32_t series : {1, 2}) {
        dalvo::CPostingEngine viewer;
        used += uint32_t(viewer.Visualise(2, series, compta));
    }

    // Written back with what it held, the settings file reads the same.
    const dalvo::DeliverySettings settings = dalvo::DeliverySettings::FromText(fuzzinput::Part(text, 4));
    if (settings.Write(folder)) {
        const dalvo::DeliverySettings again = dalvo::DeliverySettings::Read(folder);
        if (again.folder != settings.folder || again.drive != settings.drive || again.mode != settings.mode)
            std::abort();
    }
    static volatile uint32_t sink;
    sink = used;
    return 0;
}
