#pragma once
// Import of withholding-tax tariff tables from a text file of the tax
// administration or of the maker. The layout is recognised from the first
// non-empty line: Geneva (fixed columns, one rate column per tariff code),
// federal records (one bracket per line, after a header line or without
// one) or free text (table names on the first line, one bracket per
// following line); a first line that is none of these, a file that gives
// no bracket, or one whose records run together on a line (their line ends
// lost), is refused. Lines end at "\n", "\r\n", "\r" or "\n\r". Every
// table the file names is replaced, keeping the settings the clerk gave its
// canton; the others keep their content.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "duzazore/document/CImpotTable.h"
#include "gralm32/Fract64.h"

class CImpotTableSlots;

class CImpotImport {
public:
    // Longest line kept; the rest of a longer line is dropped.
    static constexpr size_t kMaxLineLength = 1999;
    // A file past these bounds is no tariff file (a canton's federal file
    // holds some hundred thousand lines of 60 characters): it is refused
    // before it fills the memory.
    static constexpr int kMaxLines = 2000000;
    static constexpr int64_t kMaxBytes = int64_t(128) << 20;
    // Texts.
    static constexpr int kFilterText = 42049;          // "Fichiers texte (*.txt)|*.txt|Tous (*.*)|*.*||"
    static constexpr int kLinesDoneText = 43028;       // "Nombre de lignes traitées : %1"
    static constexpr int kTruncatedText = 648;         // federal table beyond 3000 rows
    static constexpr int kCannotOpenText = 41129;      // "Impossible d'ouvrir le fichier \n%1."
    static constexpr int kChooseTitleText = 14609025;  // the file dialog's title
    static constexpr int kFolderText = 14609026;       // "impots", its folder in the language
    static constexpr int kUnknownLayoutText = 43029;   // the first line is of no layout
    static constexpr int kNotAFileText = 43030;        // a folder, a pipe, a device
    static constexpr int kTooLargeText = 43032;        // past kMaxLines or kMaxBytes
    static constexpr int kCutLineText = 47380;         // a line too short for the layout's fields
    static constexpr int kNoBracketText = 47381;       // a federal table the file leaves without a bracket
    static constexpr int kEndCountText = 47382;        // the closing record's count disagrees
    static constexpr int kUncheckedEndText = 47383;    // the lines done, the end unchecked

    enum Result { kCancelled, kRefused, kFailed, kImported };
    // What ImportImpotFile did with the file.
    enum FileResult { kFileImported = 0, kFileUnreadable = 1, kFileRefused = 2 };
    // ImportLines' answer for a file of no known layout.
    static constexpr int kNoLayout = -1;

    explicit CImpotImport(CImpotTableSlots& tables);

    // The command: asks for a file in the folder of tariffs (TariffFolder)
    // and imports it. kImported is the caller's cue to mark the document
    // modified; a file that cannot be read or is refused is reported and
    // changes nothing.
    Result ImportImpotTables(bool acceptsChanges);
    // The import proper. kFileUnreadable when the file cannot be opened or
    // read (nothing changed, nothing shown); kFileRefused when it is no
    // regular file, too large, of no known layout, without a bracket or cut
    // short (nothing changed, the reason shown, naming the line at fault);
    // else kFileImported after the count of lines is shown, saying for a
    // federal file without its closing record that its end was not checked.
    FileResult ImportImpotFile(const std::string& path);
    // The layouts, on the lines of a file; the count of lines read after
    // the first non-empty one (with it, for federal records without their
    // header), or kNoLayout when the file is of no known layout, gives no
    // bracket or is refused (nothing changed).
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

    // A file's non-empty lines with their numbers in the file (from 1), the
    // count of lines read, and that of the lines read after the first
    // non-empty one, empty ones included.
    struct Text {
        std::vector<std::string> lines;
        std::vector<int> numbers;
        int read = 0;
        int count = 0;
    };
    // What a file's text gave: the message that closes the import, or the
    // one that refuses the file (nothing changed), and the message's
    // arguments after the file's path.
    struct Outcome {
        bool imported = false;
        int text = kUnknownLayoutText;
        std::vector<std::string> more;
        int count = kNoLayout;  // the lines processed
    };
    static Outcome Done(int count, int text = kLinesDoneText);
    static Outcome Refused(int text, std::vector<std::string> more);
    enum class ReadResult { kRead, kUnreadable, kNotAFile, kTooLarge };
    static ReadResult ReadText(const std::string& path, Text& text);
    static void AddLine(Text& text, std::string&& line);
    Outcome ImportText(const Text& text);
    Outcome ImportFederalText(const Text& text);
    // The refusal of the first line from `first` on that `picks` and that
    // is shorter than `length`; none when there is none.
    static std::optional<Outcome> FindCutLine(const Text& text, size_t first, size_t length,
                                              bool (*picks)(const std::string&));
    // The refusal of a federal table every record of which gives no
    // bracket, or of a closing record whose count of records disagrees with
    // those of its file: from the line after the closing record before it,
    // so that files joined into one are counted each.
    static std::optional<Outcome> FindTableWithoutBracket(const Text& text, size_t first);
    static std::optional<Outcome> FindWrongEndCount(const Text& text);
    void Refuse(int textNumber, const std::string& path, std::vector<std::string> more = {}) const;

    void ImportGeneva(const std::string& first, std::span<const std::string> rest);
    void ImportFederal(const std::string& canton, std::span<const std::string> records);
    void ImportFederalLine(const std::string& line, int32_t options);
    // False (nothing touched) when the first line holds no table names or
    // no line below it a row.
    bool ImportFreeText(const std::string& first, std::span<const std::string> rest);
    // The table of that name, reset with the bounds and the options the
    // import gives (defaults) unless the clerk set the canton's; null when
    // the document has no room left.
    CImpotTable* StartTable(const std::string& name, CImpotTable::SharedColumn& bounds, int32_t defaults);
    // Reset of the slot's table: a table replaced keeps its options, a new
    // one takes the options and hours of its canton's tables, else the
    // defaults; options an older import gave by default take today's.
    void Restart(int slot, const std::string& name, CImpotTable::SharedColumn& bounds, int32_t defaults);

    CImpotTableSlots& m_tables;
    std::map<int, Rows> m_federalRows;  // per slot, during one federal import
};
