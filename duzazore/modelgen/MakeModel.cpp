// Writes the model document from its readable source:
//   makemodel <source folder> <model file>...
// Every file named gets the same content (the model of the payroll program
// and the one of the suite). Exit code 1 with the faults listed when the
// source is wrong or a file cannot be written.
#include <cstdio>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CModelSource.h"

namespace {

constexpr unsigned kVersionString = 101;  // checked in every language table

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: makemodel <source folder> <model file>...\n");
        return 2;
    }
    // Calculations are written with the French names and keywords; the
    // German table gives the model's period names their German texts.
    LangInitModules();
    LangLoadModule(1, LangTableFile('D').c_str(), kVersionString);
    CModelSource source;
    CDuzazoreDoc doc;
    const bool ok = source.ReadFolder(argv[1]) && source.Build(doc);
    for (const std::string& error : source.GetErrors())
        std::fprintf(stderr, "makemodel: %s\n", error.c_str());
    if (!ok)
        return 1;
    doc.SetFileVersion(CDuzazoreDoc::kFormatMajor, CDuzazoreDoc::kFormatMinor, CDuzazoreDoc::kFormatBuild);
    for (int i = 2; i < argc; ++i) {
        if (!doc.SaveFile(argv[i])) {
            std::fprintf(stderr, "makemodel: %s cannot be written\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
