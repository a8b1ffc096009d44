#pragma once
// The import of the new 13-digit AVS numbers: a text file pairs each old
// number with the new one; every employee whose old number matches gets the
// new one, and the name, birth date and sex the file gives are checked
// against the employee. What it finds goes to the message journal.
#include <string>

class CDuzazoreDoc;

// Imports the file; false after message 661 when a line is malformed (the
// lines before it keep their effect, and their journal is shown), after
// message 646 when the file cannot be opened, or, before any number is
// stored, when the new numbers would bring more distinct texts than a
// payroll file holds. A stored number marks the document modified.
bool ImportNewAvsNumbers(CDuzazoreDoc& doc, const std::string& path);

// Command 32867 "Importe les nouveaux n° AVS": the file chosen, then the
// import; for a writable document only.
inline constexpr int kCmdImportNewAvs = 32867;
void OnImportNewAvsNumbers(CDuzazoreDoc& doc);
