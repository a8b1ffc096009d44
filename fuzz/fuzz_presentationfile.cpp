// Reads arbitrary bytes as a presentation file (".prs6") into a
// presentation of a payroll document, as the presentation list's import
// does, then writes it again both as a presentation file and as its text
// dump.
#include <cstdint>
#include <memory>
#include <string>

#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/exchange/PresentationFile.h"
#include "duzazore/layout/CGraList.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("presentationfile");
    static const std::string out = fuzzinput::TempPath("presentationfile-out");
    static CDuzazoreDoc* doc = new CDuzazoreDoc;
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;
    CGraList target;
    std::string ident;
    if (!ReadPresentationFile(*doc, path, target, ident))
        return 0;
    const bool written = WritePresentationFile(target, out) && WritePresentationFile(target, out + ".txt");
    return written && ident.size() == size_t(-1);
}
