// Reads arbitrary bytes as a language's string table file, loaded beside the
// program's own table with its version check, then uses it as the program
// does: texts by number in that language, the multilingual texts filled from
// every table, and the table read again by the next start.
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CLangStr.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzLanguages.h"
#include "fuzz/QuietUi.h"
#include "platform/StringTable.h"

namespace {

constexpr unsigned kVersionId = 101;
constexpr int kSlot = 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("langtable");
    static const std::string folder = path.substr(0, path.rfind('/'));
    static const std::string name = path.substr(path.rfind('/') + 1);
    fuzzinput::QuietUi::Installed();
    fuzzinput::LanguagesLoaded();
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;

    size_t total = 0;
    for (int pass = 0; pass < 2; ++pass) {  // a start, then the next one
        if (LangLoadModuleFrom(folder, kSlot, name.c_str(), kVersionId)) {
            const platform::StringTable& own = LangActiveTable();
            LangPush(kSlot);
            for (unsigned id : {0u, 1u, kVersionId, 40090u, 40005u, 65535u})
                total += LangString(id).size() + own.Get(int(id)).size();
            LangPop();
            CLangStr text;
            text.LoadString(40090, pass == 1);
            total += text.GetDumpText().size();
        }
        // A refused table was moved aside: the next start finds none.
        platform::StringTable direct;
        const std::string expected = LangActiveTable().Get(int(kVersionId));
        total += size_t(direct.LoadFile(path, &expected)) + direct.Size();
    }
    return total == size_t(-1);
}
