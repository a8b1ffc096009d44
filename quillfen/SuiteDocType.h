#pragma once
// The kinds of documents the suite's programs keep in a working folder, by
// document type 0 to 5: names, extensions, search patterns, the example file
// and where the last opened year is remembered. "%04d" in a pattern stands
// for the year in four digits.
#include <string>

namespace quillfen {

struct SuiteDocType {
    // The document of a year, nullptr for the types of one fixed document.
    const char* yearDoc;
    // The list search pattern, nullptr for the types of one fixed document.
    const char* listPattern;
    // The one document of the types without years, else nullptr.
    const char* fixedEntry;
    // The example file in the folder "Exemples" of the working folder.
    const char* example;
    // Files with the plain extension that the suite renames, and the suite
    // extension they get; nullptr where nothing is renamed.
    const char* plainPattern;
    const char* suiteExtension;
    // The registry value of the last opened year ("" the key's default value).
    const char* lastYearValue;
    // The last opened year is written (the payroll program's own type only
    // reads it).
    bool writesLastYear;
    // The working folder is the payroll program's, not the suite's.
    bool payrollFolder;
};

constexpr int kTypeCount = 6;
constexpr int kPayrollType = 4;
constexpr int kSuitePayrollType = 5;

bool ValidType(int type);
// The type's row of the table; type must be valid.
const SuiteDocType& DocType(int type);
// The pattern with "%04d" replaced by the year in four digits.
std::string FormatYear(const std::string& pattern, int year);

}  // namespace quillfen
