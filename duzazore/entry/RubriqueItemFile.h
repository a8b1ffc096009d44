#pragma once
// Item files (".srb"), which carry salary-item definitions from one payroll
// file to another, and the text listing of a table's items. An item file is
// the documents' gzip chunk stream with a chunk "SRUB" (three fixed words)
// and the item table (chunk "FDEF").
#include <cstdint>
#include <optional>
#include <string>

class CRubriqueTable;

namespace itemfile {

// The words of chunk "SRUB", kept as item files have always had them so
// that every installation reads the files of every other.
constexpr int16_t kSrubWords[3] = {7, 1, 69};

// Writes the table to the item file under a temporary name beside it,
// renamed over the path once complete. False when the file could not be
// created, written or closed; the former file is then left as it was.
bool WriteItemFile(CRubriqueTable& table, const std::string& path);

enum class ReadResult { kOk, kOpenFailed, kNotItemFile, kDamaged };
// Reads an item file into the (empty) table and indexes its special fields.
// On any failure the table is left empty.
ReadResult ReadItemFile(const std::string& path, CRubriqueTable& table);

// The listing: for data, allowances, deductions and bases in turn, each
// used sub-field of each item of the kind in table order, one CR LF line:
// its number text and a blank, "(sép) " for a separator, the French name
// with its kind prefix, then the German one in brackets (empty brackets
// when it reads as the French one after the prefix). Windows-1252.
std::string ListingText(const CRubriqueTable& table);
// The listing written in one step over the path; false when it failed.
bool WriteListing(const CRubriqueTable& table, const std::string& path);

// A chosen export name whose file name holds ".txt" (in any case) after its
// first character asks for the listing: the path cut after ".txt" (the file
// dialog may have added its own extension). Nothing for an item file.
std::optional<std::string> ListingPath(const std::string& chosen);

}  // namespace itemfile
