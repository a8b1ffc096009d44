// Writes the example payroll file for trying the program:
//   make_example <file.sal6> <model file> <year>   a new file of the model for that year
//   make_example <file.sal6>                        a small file of three employees over
//                                                   thirteen periods, when no model is at hand
#include <cstdio>
#include <cstdlib>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/tests/DocumentBuilder.h"

namespace {

constexpr unsigned kVersionString = 101;  // checked in every language table

bool FromModel(const char* path, const char* model, int year)
{
    CDocumentContext& context = CDocumentContext::Get();
    context.modelPath = model;
    context.defaultYear = year;
    CDuzazoreDoc doc;
    // Asked once: a name refused (a file there already) ends the run.
    bool asked = false;
    return doc.OnNewDocument(
        [path, &asked](CDuzazoreDoc::NewFileDialog, CDuzazoreDoc::NewFileAnswers& answers) {
            if (asked)
                return false;
            asked = true;
            answers.name = path;
            return true;
        });
}

bool Small(const char* path)
{
    CDuzazoreDoc doc;
    docbuild::FillRichDocument(doc);
    int32_t yearStart = 0;
    DateToDayNumber(2026, 1, 1, yearStart);
    doc.GetPeriods().ResetPeriods(1, yearStart);
    const rub::FieldId shown = docbuild::Special(rub::kSpecialSalaryShown);
    for (int e = 0; e < doc.GetEmployeeCount(); ++e)
        for (int p = 0; p < 13; p += 1 + e)
            doc.GetEmployee(e)->SetValue(Fract64(523450 + 10000 * e, 2), shown, p, 0);
    return doc.SaveFile(path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: %s <file.sal6> [<model file> <year>]\n", argv[0]);
        return 2;
    }
    LangInitModules();
    LangLoadModule(1, LangTableFile('D').c_str(), kVersionString);
    const bool written = argc == 4 ? FromModel(argv[1], argv[2], std::atoi(argv[3])) : Small(argv[1]);
    return written ? 0 : 1;
}
