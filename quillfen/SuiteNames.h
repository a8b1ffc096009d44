#pragma once
// The names of the suite's documents: the year a file name holds, the
// document of a year, the name shown for a document and the question asked
// before a changed document is closed. Paths use '/' or '\' between folders.
#include <string>

namespace quillfen {

// The part of a path after its last separator.
std::string FileNamePart(const std::string& path);

// The four digits before the last '.' of the file name (its first four
// without a '.'); 0 when they are not four digits.
int SuiteYearOfName(const std::string& path);

// The type's document of the year in the working folder; empty for the
// types of one fixed document.
std::string SuiteYearDocPath(const std::string& folder, int type, int year);

// "<type name> <year>", followed by " (Exemple)" for an example file (a
// path with a folder whose file name holds "-exemple-" or "-Exemple-").
std::string SuiteDocumentName(const std::string& path);

// The question before closing a changed document; empty for the payroll
// types, which have none.
std::string SuiteSaveModifiedText(const std::string& path);

}  // namespace quillfen
