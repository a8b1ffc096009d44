#pragma once
// A federal tariff file of the canton (Zurich unless named) for 2027 with
// two codes, imported: A0N (a single person) as FederalTariffFile gives it,
// and C0N (a married couple, both earning) 1.50 % lower, the bracket from
// k x 100.00 at k - 15 tenths of a per cent: 6,500.00 a month at 6.50 %
// with A0N, 5.00 % with C0N; a December of 13,000.00 with the 13th at
// 13.00 % and 11.50 %.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "duzazore/document/tests/TaxTariffFiles.h"

inline void ImportSingleAndMarriedTariffs(CDuzazoreDoc& doc, const std::string& canton = "ZH")
{
    std::vector<std::string> lines = FederalTariffFile(canton.c_str(), 2027);
    lines.pop_back();  // the closing record, which counts C0N's records too
    for (const char sex : {'m', 'w'}) {
        for (int k = 0; k < 200; ++k) {
            const int rate = std::max(0, k * 10 - 150 - (sex == 'w' ? 20 : 0));
            char line[80];
            std::snprintf(line, sizeof line, "0601%sC0N       20270101%09d%09d%c  %09d%05d", canton.c_str(),
                          k * 10000, 10000, sex, 0, rate);
            lines.push_back(line);
        }
    }
    lines.push_back(FederalClosingRecord(canton.c_str(), lines.size() + 1));
    ImportTariffFile(doc, lines);
}
