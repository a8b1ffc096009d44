// Writes a small payroll file (three employees over thirteen periods, some
// salaries) for trying the program when no model file is at hand.
#include <cstdio>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/tests/DocumentBuilder.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.sal6>\n", argv[0]);
        return 2;
    }
    LangInitModules();
    CDuzazoreDoc doc;
    docbuild::FillRichDocument(doc);
    int32_t yearStart = 0;
    DateToDayNumber(2026, 1, 1, yearStart);
    doc.GetPeriods().ResetPeriods(1, yearStart);
    const rub::FieldId shown = docbuild::Special(rub::kSpecialSalaryShown);
    for (int e = 0; e < doc.GetEmployeeCount(); ++e)
        for (int p = 0; p < 13; p += 1 + e)
            doc.GetEmployee(e)->SetValue(Fract64(523450 + 10000 * e, 2), shown, p, 0);
    return doc.SaveFile(argv[1]) ? 0 : 1;
}
