#pragma once
// Presentations travel between payroll files as presentation files
// (".prs6": a compressed chunk stream holding "PRS6" with the program
// version words and the presentation's "LGRA" chunk), or are written as a
// readable text dump (a name ending in ".txt").
#include <string>

class CDuzazoreDoc;
class CGraList;

inline constexpr int kMsgNotPresentationFile = 13890001;  // own text
inline constexpr int kMsgDumpsNotWritten = 13890002;      // own text
inline constexpr int kCmdDumpPresentations = 32838;

// The name proposed for a presentation's file: its name in the current
// language and the extension, without the characters a file name cannot
// hold (Windows-1252).
std::string ProposePresentationFileName(const CGraList& list, const std::string& extension);
// Writes the presentation file, or the text dump when the path ends in
// ".txt" (in any case); the whole file or none. False when it could not be
// written.
bool WritePresentationFile(CGraList& list, const std::string& path);
// Reads a presentation file: the presentation read is bound to the
// document and copied into the target, which keeps its own identifier;
// ident gets the file's. False, the target unchanged, when the file cannot
// be opened or holds no presentation.
bool ReadPresentationFile(CDuzazoreDoc& doc, const std::string& path, CGraList& target, std::string& ident);

// Asks for the file and writes it; a file that cannot be written is named.
void ExportPresentation(CGraList& list);
// Asks for a file and reads it into the target: 1 when read, 0 when the
// user cancelled or the file could not be read (then named to the user).
int ImportPresentation(CDuzazoreDoc& doc, CGraList& target, std::string& ident);

// Command 32838: the text dump of every presentation that is not a model,
// into the folder "<document name less its last 4 characters>.prs" of the
// working folder (created when missing); the files that could not be
// written are named at the end.
void OnDumpPresentations(const CDuzazoreDoc& doc, const std::string& workingFolder);
