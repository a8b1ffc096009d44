#pragma once
// The export model file (".ies6"): a compressed chunk stream holding the
// program version ("VERS") and a list of one model ("EXLT"), so that models
// travel between payroll files. Models are read from such a file or from a
// whole payroll file, which holds the document's list in the same chunk.
#include <string>

class CChunkArchive;
class CExportModel;
class CExportModelList;

// The file name proposed for the model: its name in the current language and
// ".ies6", without the characters a file name cannot hold (Windows-1252).
std::string ProposeModelFileName(const CExportModel& model);
// Writes the model to the file; the file-name part of the path is written in
// lower case, its folders keep theirs. False when the file cannot be written.
bool ExportModelFile(CExportModel& model, const std::string& path);
// Reads the models of a model file or payroll file into the list. False,
// with the list empty, when the file cannot be opened, holds no models or
// is damaged.
bool ReadModelFile(const std::string& path, CExportModelList& models);
// The chosen model of a file replaces the edited one: its identifier,
// elements and settings come from the file, the name stays the edited one's.
void TakeImportedModel(CExportModel& edited, const CExportModel& chosen);

// The chunk "VERS" of the exchange files (the program version 7.1.41),
// written or read.
void SerializeExchangeVersion(CChunkArchive& ar);
// The path with its file-name part in lower case (a UTF-8 name that
// Windows-1252 cannot hold has only its ASCII letters folded).
std::string LowerFileName(const std::string& path);
