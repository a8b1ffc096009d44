#pragma once
// The files beside an older payroll file of path P (name N): the companion
// folder P with ".SL" holds N.SA (its archive, when there), N.DB0 to N.DB2
// (its databases), N.imptab, and the database engine's list folders
// N.$B0 to N.$B2. Names on disk are matched case-insensitively.
#include <string>

// The document's name with ext inside its companion folder.
std::string MakeCompanionFileName(const std::string& documentPath, const std::string& ext);
// The path with its last two components as they are written on disk when
// they differ only in case; the path as given when none matches.
std::string FindCompanionPath(const std::string& path);
// Removes the stale list folders of the document's databases: only their
// "acc??.acc" list files, then the folder when it is empty. Links are not
// followed and nothing else is touched.
void DeleteTempFolders(const std::string& documentPath);
