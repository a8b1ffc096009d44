// Reads arbitrary bytes as a main exchange file (of either format), a
// per-target file, an accounting index with older sections and the settings
// file of remote deliveries (the input's parts, separated by zero bytes):
// the engine reads them, keeps the per-target file's series text, sorts and
// hands its entries over, and writes the texts of every file again.
#include <cstdint>
#include <string>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/DeliverySettings.h"
#include "fuzz/FuzzInput.h"
#include "platform/SilentUi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::SilentUi ui;
    platform::SetUi(&ui);
    dalvo::CDalvoContext::Get().Reset();
    const std::string text(reinterpret_cast<const char*>(data), size);
    dalvo::CPostingEngine engine;
    engine.SetKind(2);
    // No file of this folder exists: nothing is read or written on disk.
    engine.SetExchangePath("/nonexistent-fuzz-folder/Salaires 2024.ecs");
    // A damaged file is refused whole: nothing of it is used.
    const std::string target = fuzzinput::Part(text, 1);
    if (!engine.ReadExchange(fuzzinput::Part(text, 0), true) ||
        !engine.ReadExchange(target, false, engine.Slot(0).key))
        return 0;
    // The per-target file's series are written again as read when nothing
    // of them changes.
    engine.KeepReadTarget(0, std::string(target));
    engine.ReadOldSections(0, fuzzinput::Part(text, 2));
    engine.Sort();
    size_t total = 0;
    for (int i = 0; i < dalvo::kSlotCount; ++i) {
        if (!engine.Slot(i).Defined())
            continue;
        engine.HandOver(i, engine.NextSeries());
        total += engine.TargetFileText(i, engine.NextSeries()).size();
        total += engine.IndexText(i, fuzzinput::Part(text, 2)).size();
    }
    total += engine.MainFileText(engine.NextSeries()).size();
    // The fourth part, when there is one, is the settings file of remote
    // deliveries.
    const dalvo::DeliverySettings settings = dalvo::DeliverySettings::FromText(fuzzinput::Part(text, 3));
    total += settings.folder.size() + settings.drive.size() + size_t(settings.mode + 1);
    return total == size_t(-1);
}
