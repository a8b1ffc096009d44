// Reads arbitrary bytes as a file of new AVS numbers over a document whose
// two employees share an old number: only well-formed new numbers are
// stored.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "duzazore/core/AvsNumber.h"
#include "duzazore/exchange/NewAvsNumbers.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/ImportFuzzDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("newavsnumbers");
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;
    CDuzazoreDoc& doc = fuzzinput::ImportDocument();
    ImportNewAvsNumbers(doc, path);
    for (int i = 0; i < doc.GetEmployeeCount(); ++i) {
        std::string number;
        doc.GetEmployee(i)->GetText(number, rub::SpecialFieldId(rub::kSpecialNewAvs), -1, 0);
        std::string formatted;
        if (!number.empty() && (FormatNewAvs(number, formatted) != NewAvsCheck::Valid || formatted != number))
            std::abort();
    }
    return 0;
}
