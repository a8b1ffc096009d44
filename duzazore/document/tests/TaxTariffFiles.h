#pragma once
// Tariff files of the tax at source as the tax administration gives them,
// made for the tests of the model, and their import through
// Définitions > Impôt à la source > Ajouter.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CImpotImport.h"
#include "duzazore/document/CImpotTableSlots.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

// The closing record of a federal tariff file of the canton: the count of
// the file's records, its header and itself included.
inline std::string FederalClosingRecord(const char* canton, size_t records)
{
    char line[40];
    std::snprintf(line, sizeof line, "99%15s%s%08zu", "", canton, records);
    return line;
}

// A federal tariff file of the canton for the year: tariff A0N (or the code
// given), 200 brackets of 100.00 a month, the bracket from k x 100.00 to k x
// 100.00 + 99.95 at k tenths of a per cent (women's brackets 0.20 % lower);
// extra hundredths of a per cent on every rate stand for a newer year's
// tariff. The import keeps each bracket's top as a yearly amount, (k + 1) x
// 1,200.00 - 0.05: a yearly income of 48,000.00 falls in bracket 40 at
// 4.00 %. The file ends with its closing record.
inline std::vector<std::string> FederalTariffFile(const char* canton, int year, int extra = 0,
                                                  const char* code = "A0N")
{
    std::vector<std::string> lines = {std::string("00") + canton + std::to_string(year) +
                                      "0101 Tarife Quellensteuer"};
    for (const char sex : {'m', 'w'}) {
        for (int k = 0; k < 200; ++k) {
            const int rate = k * 10 - (sex == 'w' ? 20 : 0) + extra;  // hundredths of a per cent
            char line[80];
            std::snprintf(line, sizeof line, "0601%s%-10s%d0101%09d%09d%c  %09d%05d", canton, code, year,
                          k * 10000, 10000, sex, 0, rate < 0 ? 0 : rate);
            lines.push_back(line);
        }
    }
    lines.push_back(FederalClosingRecord(canton, lines.size() + 1));
    return lines;
}

// A Geneva file of the year: yearly bounds in francs, one rate column per
// tariff code; row r holds incomes up to (r + 1) x 1,200 at r tenths of a per
// cent for every code.
inline std::vector<std::string> GenevaTariffFile(int year)
{
    std::string head = std::to_string(year % 100) + std::string(42, ' ');
    head += std::string(104, '0') + " ";
    std::vector<std::string> lines = {head};
    for (int r = 0; r < 200; ++r) {
        char bounds[64];
        std::snprintf(bounds, sizeof bounds, "%09d%07d", r, (r + 1) * 1200);
        std::string line = std::string(bounds) + std::string(28, ' ');
        char rate[8];
        std::snprintf(rate, sizeof rate, "%04d", r * 10);
        for (int code = 0; code < 26; ++code)
            line += rate;
        lines.push_back(line + " ");
    }
    return lines;
}

// Définitions > Impôt à la source > Ajouter with the file's lines.
inline void ImportTariffFile(CDuzazoreDoc& doc, const std::vector<std::string>& lines)
{
    const std::string path = norvale::testing::MakeTestFolder("tariffs") + "/tarif.txt";
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines)
        out << line << "\r\n";
    out.close();
    norvale::testing::TestUi().ExpectMessage(CImpotImport::kLinesDoneText);
    CImpotImport import(doc.GetTaxTables());
    ASSERT_EQ(import.ImportImpotFile(path), 0);
}

// The slot of the imported table of the name, -1 (and a failure) if none.
inline int TariffSlot(CDuzazoreDoc& doc, const char* name)
{
    for (int slot = 0; slot < CImpotTableSlots::kSlots; ++slot) {
        const CImpotTable* table = doc.GetTaxTables().GetTable(slot);
        if (table != nullptr && table->GetName() == name)
            return slot;
    }
    ADD_FAILURE() << name << " not imported";
    return -1;
}
