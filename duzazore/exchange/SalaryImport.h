#pragma once
// The salary import: a text file whose columns the document's import
// definition describes is written into the employees' salaries of one
// period, or, for a file without salary items, into the employees' own data
// (creating the employees not there yet).
#include <cstdint>
#include <string>
#include <vector>

#include "duzazore/core/RubriqueDefs.h"

class CDuzazoreDoc;

// One data line of the file.
struct ImportLine {
    int32_t month = 0;     // 1-based period; 0: no salary item on the line
    int32_t employee = 0;  // from the file; lines without one get -1, -2, ...
    int32_t line = 0;      // position in the file, from 1
    int32_t mode = -1;     // import mode 0 to 4, -1 when none
};

// One value to store.
struct ImportCell {
    int32_t employee = 0;
    rub::FieldId fieldId = 0;  // 0: the cell only marks an erase (mode 3)
    std::string text;
    int32_t line = 0;
    int32_t month = 0;
    int32_t mode = -1;
};

// Reads the file into cells; false after message 646 when it cannot be
// opened. period: in, the chosen period index; out, that period, or -1 when
// no line was a salary line.
bool ReadImportFile(CDuzazoreDoc& doc, const std::string& path, std::vector<ImportCell>& cells, int& period);
// For each employee number, month and mode other than 1, only the last line
// is kept (the lines stay in file order).
std::vector<ImportLine> MergeImportLines(const std::vector<ImportLine>& lines);

// The counts of one import pass.
struct ImportCounts {
    int imported = 0;
    int erased = 0;
};
// One pass over the cells. The collect pass asks about employees to create,
// gathers in employees the numbers of those whose salary exists, and
// writes nothing. The import pass writes: eraseMode 0 when the selected
// salaries were erased before, 1 when only the selected employees'
// imported values are replaced.
ImportCounts ImportCells(CDuzazoreDoc& doc, int32_t salaryDay, std::vector<ImportCell>& cells, bool collect,
                         std::vector<int32_t>& employees, int eraseMode, const std::string& path);
// Erases the period's salary of each listed employee who has one.
void EraseSalaries(CDuzazoreDoc& doc, const std::vector<int32_t>& employees, int period);

// Command 32840 "Importe les salaires...": dialog 1610, the file read, the
// employees whose salary exists chosen in dialog 1612, the import, and the
// file renamed to ".old" when the definition asks it.
inline constexpr int kCmdImportSalaries = 32840;
void ImportDuzazore(CDuzazoreDoc& doc);
