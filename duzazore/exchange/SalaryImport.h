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
class CImportEmployeeIndex;
class CValueSet;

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
    int32_t column = 0;  // the file's column, from 1
};

// What the reading of the file met, to say why an import took nothing.
struct ImportReadReport {
    int dataLines = 0;     // lines from the definition's first line on
    int droppedLines = 0;  // lines of another month or another year
    int widestLine = 0;    // the most fields a line had
    // The definition's columns that name an item of the document storing a
    // value, and the first of them (-1: none).
    int valueColumns = 0;
    int firstValueColumn = -1;
};

// Reads the file into cells; false after message 646 when it cannot be
// opened. period: in, the chosen period index; out, that period, or -1 when
// no line was a salary line.
bool ReadImportFile(CDuzazoreDoc& doc, const std::string& path, std::vector<ImportCell>& cells, int& period,
                    ImportReadReport* report = nullptr);
// For each employee number, month and mode other than 1, only the last line
// is kept (the lines stay in file order).
std::vector<ImportLine> MergeImportLines(const std::vector<ImportLine>& lines);

// The counts of one import pass.
struct ImportCounts {
    int imported = 0;
    int erased = 0;
    int created = 0;  // collect pass: employees the import pass will create
    int unknown = 0;  // import pass: runs whose employee the document lacks
    // Import pass: the employees whose salary of the period the file would
    // have redone or erased, left as made (blocked, posted or paid).
    std::vector<const CValueSet*> kept;
};
// One pass over the cells. The collect pass asks about employees to create,
// gathers in employees the numbers of those whose salary exists, and
// writes nothing. The import pass writes: eraseMode 0 when the selected
// salaries were erased before, 1 when only the selected employees'
// imported values are replaced.
// Employees are found through index, which the import pass keeps up to
// date with those it creates. A long import shows its progress.
ImportCounts ImportCells(CDuzazoreDoc& doc, CImportEmployeeIndex& index, int32_t salaryDay,
                         std::vector<ImportCell>& cells, bool collect, std::vector<int32_t>& employees,
                         int eraseMode, const std::string& path);
// Erases the period's salary of each listed employee who has one, except
// a salary left as made; answers how many were erased.
int EraseSalaries(const CImportEmployeeIndex& index, const std::vector<int32_t>& employees, int period);

// The most employees a payroll file holds: it counts them in 16 bits.
inline constexpr int kMaxImportEmployees = 32767;

// Command 32840 "Importe les salaires...": dialog 1610, the file read, the
// employees whose salary exists chosen in dialog 1612, the import, and the
// file renamed to ".old" when the definition asks it. A salary blocked,
// posted or paid is neither erased nor written into, whatever the choice or
// the line's mode: the closing message names it with how to make it
// again. A file that would bring more employees or more distinct texts
// than a payroll file holds is refused before anything is created. Without
// a definition it says where one is made; an import that took nothing says
// why and leaves the document (and the file's name) as they were.
inline constexpr int kCmdImportSalaries = 32840;
void ImportDuzazore(CDuzazoreDoc& doc);
