#pragma once
// The quoted filters that CUMUL, SISOUMIS, SINONSOUMIS and SIRUBSOUMISE take
// as first argument: compiled from the user's words, turned back into words,
// read at run time and matched against an item.
//
// Compiled form, between double quotes: "=0" (the deductions' values) or "=1"
// (their employer values); otherwise terms joined by '&' (all must hold) or
// '|' (any may hold), never both, each optionally preceded by '!' (negation):
// '=' and the identifier of a base item, '-' and the index of a
// salary-certificate box (0 to 29), '#' and an 8-character salary-reason code
// ("#00000000": no reason declared).
#include <string>
#include <vector>

class CRubriqueTable;

// A document's list of salary reasons (RARURA codes): each entry holds the
// 8-character code in its first 8 characters and the description from its
// tenth character on. Null where no document is at hand.
using CalcReasonList = std::vector<std::string>;

// Modes of a parsed filter.
inline constexpr int kCalcFilterAny = 0;                       // terms joined by '|'
inline constexpr int kCalcFilterAll = 1;                       // terms joined by '&'
inline constexpr int kCalcFilterDeductions = 0x10000;          // "=0"
inline constexpr int kCalcFilterEmployerDeductions = 0x50000;  // "=1"

// Reads the compiled filter at p (blanks first, then the opening quote).
// Terms are appended, each followed by '|', to the inclusion or (negated)
// exclusion list: an identifier, '-' and digits, or '#' and a code. 0 when
// read (p after the closing quote and the blanks after it), 1 when malformed.
int ParseCalcFilter(const CRubriqueTable* table, const char*& p, std::string& inclusions,
                    std::string& exclusions, int& mode);

// 1 when an item with that "Déterminant pour" list, certificate point and
// salary-reason index (0 none, else 1 + index into reasons) passes the parsed
// filter (mode kCalcFilterAll or kCalcFilterAny), else 0.
int MatchCalcFilter(const std::string& determinantFor, int certificatPoint, int raison,
                    const CalcReasonList* reasons, const std::string& inclusions,
                    const std::string& exclusions, int mode);

// Compiles the quoted filter whose opening quote is at source[pos]; out
// receives it with its quotes and pos ends after the closing quote. errorPos
// is -1 on success, else where compilation stopped. Returns 1 or 0.
int CompileCalcFilter(const CalcReasonList* reasons, const CRubriqueTable* table, const std::string& source,
                      size_t& pos, std::string& out, int& errorPos);

// Appends the words of the compiled filter at tokens[pos] (after blanks) to
// out, between quotes, in the current language; pos ends after its closing
// quote.
void DecompileCalcFilter(const CalcReasonList* reasons, const CRubriqueTable* table,
                         const std::string& tokens, size_t& pos, std::string& out);
