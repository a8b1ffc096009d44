// The import of the new AVS numbers ("Importe les nouveaux n° AVS") at 2,000
// and 8,000 numbers: a file of one line per employee of the model document,
// each matching one employee by the old number with the same name, birth
// date and sex. The counter "per_employee" should stay flat: each line finds
// its employee and files its journal line at once, whatever the number
// already read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/ModelDocument.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/exchange/NewAvsNumbers.h"

namespace {

// "ddd.dd.ddd.ddd" of a sequence number.
std::string OldAvsNumber(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "100.%02d.%03d.%03d", n / 1000000 % 100, n / 1000 % 1000, n % 1000);
    return text;
}

// "756.dddd.dddd.dd" of a sequence number.
std::string NewAvsNumber(int n)
{
    const std::string digits = AvsNumber(n);
    return digits.substr(0, 3) + '.' + digits.substr(3, 4) + '.' + digits.substr(7, 4) + '.' +
           digits.substr(11);
}

// The employees' old numbers, names, birth dates and sexes, and the file
// that gives each one its new number.
std::string PrepareEmployees(CDuzazoreDoc& doc)
{
    int32_t birth = 0;
    DateToDayNumber(1980, 3, 15, birth);
    const std::string path = platform::PrivateTempFolder() + "/bench-new-avs.txt";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    int n = 0;
    for (CValueSet* employee : doc.ListEmployees()) {
        ++n;
        employee->SetText(OldAvsNumber(n), rub::SpecialFieldId(rub::kSpecialOldAvs), -1, 0);
        employee->SetText("Muller" + std::to_string(n), rub::SpecialFieldId(rub::kSpecialSurname), -1, 0);
        employee->SetValue(Fract64(birth), rub::SpecialFieldId(rub::kSpecialBirthDate), -1, 0);
        employee->SetValue(Fract64(0), rub::SpecialFieldId(rub::kSpecialSex), -1, 0);
        out << OldAvsNumber(n) << '\t' << NewAvsNumber(n) << '\t'
            << UpperCopy(doc.FormatEmployeeName(employee)) << "\tF\t15.03.1980\r\n";
    }
    return path;
}

void BM_ImportNewAvsNumbers(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QuietModelDocument model(state, count);
    if (!model.doc)
        return;
    const std::string path = PrepareEmployees(*model.doc);
    for (auto _ : state) {
        if (!ImportNewAvsNumbers(*model.doc, path)) {
            state.SkipWithError("the file was refused");
            break;
        }
    }
    PerEmployee(state, count);
}
BENCHMARK(BM_ImportNewAvsNumbers)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
