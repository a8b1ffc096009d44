#pragma once
// Calculation text <-> token string.
//
// The compiler walks the source once: keywords and operators (longest match,
// in the current language) become keyword tokens, "@" and an item's prefixed
// name becomes a reference to the item's identifier, the quoted filter of
// CUMUL, SISOUMIS, SINONSOUMIS and SIRUBSOUMISE is compiled, and everything
// else - numbers, blanks, strings, comments - is kept as written. The
// decompiler turns a token string back into text in the current language.
#include <string>

#include "duzazore/calc/CalcFilter.h"

class CRubriqueTable;

// Compiles source into tokens. Returns 1 when the whole source was compiled.
// On failure errorPos is the index in the source where compilation stopped
// (an unknown "@" name, a filter word, the line end of an unterminated
// string, a control byte that would be read as a token), or -1 when a filter
// keyword lacks its opening parenthesis.
int CompileCalc(const CalcReasonList* reasons, const CRubriqueTable* table, std::string source,
                std::string& tokens, int& errorPos);

// Turns tokens into text in the current language. On entry pos is an index in
// the token string; on return it is the matching index in the text (the
// length of the text once the walk first reached pos; 0 when never reached).
void DecompileCalc(const CalcReasonList* reasons, const CRubriqueTable* table, std::string tokens,
                   std::string& text, int& pos);

// The same without position mapping.
void DecompileCalcText(const CalcReasonList* reasons, const CRubriqueTable* table, const std::string& tokens,
                       std::string& text);
