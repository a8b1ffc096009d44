#pragma once
// Import of withholding-tax tariff tables from a text file of the tax
// administration or of the maker. The layout is recognised from the first
// non-empty line: Geneva (fixed columns, one rate column per tariff code),
// federal records (one bracket per line) or free text (table names on the
// first line, one bracket per following line). Every table the file names
// is replaced; the others keep their content.
#include <map>
#include <string>
#include <vector>

#include "duzazore/document/CImpotTable.h"
#include "gralm32/Fract64.h"

class CImpotTableSlots;

class CImpotImport {
public:
    // Longest line kept; the rest of a longer line is dropped.
    static constexpr size_t kMaxLineLength = 1999;
    // Texts.
    static constexpr int kFilterText = 42049;          // "Fichiers texte (*.txt)|*.txt|Tous (*.*)|*.*||"
    static constexpr int kLinesDoneText = 43028;       // "Nombre de lignes traitées : %1"
    static constexpr int kTruncatedText = 648;         // federal table beyond 3000 rows
    static constexpr int kCannotOpenText = 41129;      // "Impossible d'ouvrir le fichier \n%1."
    static constexpr int kChooseTitleText = 14609025;  // the file dialog's title
    static constexpr int kFolderText = 14609026;       // "impots", its folder in the language

    enum Result { kCancelled, kRefused, kFailed, kImported };

    explicit CImpotImport(CImpotTableSlots& tables);

    // The command: asks for a file in the folder of tariffs ("impots", named
    // in the program's language: the program's, else the user's documents')
    // and imports it. kImported is the caller's cue to mark the document
    // modified; a file that cannot be read is reported and changes nothing.
    Result ImportImpotTables(bool acceptsChanges);
    // The import proper: 1 when the file cannot be opened or read (nothing
    // changed, nothing shown), else 0 after the count of lines is shown.
    int ImportImpotFile(const std::string& path);
    // The layouts, on the lines of a file (the first one being the first
    // non-empty line); each answers the count of lines after the first.
    int ImportLines(const std::vector<std::string>& lines);

    // The next number of a text line: skips to the first digit or '-', reads
    // digits with a '.' before the decimals and apostrophes ignored, and
    // leaves the cursor on the character that ended it; 0 when no digit.
    static Fract64 ParseImportNumber(const char*& cursor);

private:
    struct Rows {
        int men = 0;
        int women = 0;
    };

    void ImportGeneva(const std::string& first, const std::vector<std::string>& rest);
    void ImportFederal(const std::string& first, const std::vector<std::string>& rest);
    void ImportFederalLine(const std::string& line, int32_t options);
    void ImportFreeText(const std::string& first, const std::vector<std::string>& rest);
    // The table of that name, reset with the bounds and options; null when
    // the document has no room left.
    CImpotTable* StartTable(const std::string& name, CImpotTable::SharedColumn& bounds, int32_t options);

    CImpotTableSlots& m_tables;
    std::map<int, Rows> m_federalRows;  // per slot, during one federal import
};
