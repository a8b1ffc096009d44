// Reads arbitrary text as the readable source of the model document, builds
// it into a payroll document as the model generator does (items, company
// values, funds, tabs, presentations, payment and export definitions, the
// calculations compiled) and writes the document.
#include <cstdint>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CModelSource.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzLanguages.h"
#include "fuzz/QuietUi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string out = fuzzinput::TempPath("modelsource-out");
    fuzzinput::QuietUi::Installed();
    fuzzinput::LanguagesLoaded();
    CStringPool::Get().Reset();

    CModelSource source;
    source.ReadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    CDuzazoreDoc doc;
    const bool built = source.Build(doc);
    if (built)
        doc.SaveFile(out);
    return source.GetErrors().size() == size_t(-1);
}
