#pragma once
// The one entry point through which every calculation is evaluated, the
// trial evaluation of the calculation editor and its acceptance check.
#include <string>

#include "duzazore/core/RubriqueDefs.h"
#include "gralm32/Fract64.h"

class CCalcDocument;
class CRubriqueTable;
class CValueSet;
struct CDateAspect;
struct CValueFormat;

// Evaluates a token string for an owner (never null: it gives the document
// and the item table) and a period (-1: the global values). type is -1
// first; consumed receives the number of token bytes the expression used
// (blanks after it not counted). mode 0 evaluates, 1 checks. A negative
// employee is looked up from the value set when a calculation reads it (a
// walk over the document's list, so never up front), a negative last period
// is 54;
// format null is the document's default format; unused is not used. Saves
// and restores the evaluation state around itself, so evaluations nest.
// Returns the result code (CalcValue.h).
int EvaluateCalc(CValueSet* valueSet, rub::FieldId fieldUnderComputation, int unused,
                 const CValueFormat* format, const CDateAspect* dateAspect, const char* tokens, int& type,
                 Fract64& number, std::string& text, int& consumed, int mode, int employee, int period,
                 int sexContext, int lastPeriod);

// A trial evaluation in check mode (employee 0, period 0, undetermined sex);
// 0 for an empty token string. position is 0 first; on failure text receives
// the decompiled calculation and position the index in it where evaluation
// stopped.
int CheckCalcSyntax(CCalcDocument* document, CValueSet* valueSet, rub::FieldId fieldUnderComputation,
                    const CValueFormat* format, const std::string& tokens, std::string& text, int& position);

// Compiles and checks a calculation typed in the editor: 1 accepted (tokens
// set), 0 refused after a message box (position: where the fault lies in
// the source). A single plain word typed for a text (0) or list (7) field is
// accepted as a text constant: the source gets its quotes.
int CompileAndCheckCalc(CCalcDocument* document, CRubriqueTable* table, rub::FieldId fieldUnderComputation,
                        const CValueFormat* format, int fieldKind, std::string& source, std::string& tokens,
                        int& position);

// True for a non-empty text without '#', '(', ')', '.', ';' and '@'.
bool IsPlainCalcWord(const std::string& text);
