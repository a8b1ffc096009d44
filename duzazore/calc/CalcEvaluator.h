#pragma once
// The expression evaluator: recursive descent straight over a token string,
// every level reading from a shared position and leaving it after what it
// consumed. Values are passed as three out-parameters (type, number, text;
// see CalcValue.h); functions return a result code.
//
// Precedence from lowest to highest, each level left-associative:
// comparisons (= <> <= < >= >), additive (+ -, with the postfix %),
// multiplicative (* /, with the postfix %), primary (signs, literals,
// parentheses, item references, function calls).
//
// keyword is the code of the enclosing function keyword (0 at the top): it is
// passed down unchanged. leftType is the type of the left operand of the
// operator being evaluated (-1 when there is none); only item references use
// it. All of them run inside an evaluation set up by EvaluateCalc.
#include <string>

#include "duzazore/core/RubriqueDefs.h"
#include "gralm32/Fract64.h"

class CValueSet;

int EvalComparison(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalAdditive(const char*& p, int keyword, int& type, Fract64& number, std::string& text, int leftType);
int EvalMultiplicative(const char*& p, int keyword, int& type, Fract64& number, std::string& text,
                       int leftType);
int EvalPrimary(const char*& p, int keyword, int& type, Fract64& number, std::string& text, int leftType);

// Applies a two-operand operator (code of + - * / or a comparison) to the
// left and right values; the result replaces the left value. 0, 1 (no
// meaning for these operands, division by zero), 41014 (a text where a number
// is needed) or 41015 (the reverse).
int ApplyBinaryOp(int& leftType, Fract64& leftNumber, std::string& leftText, int op, int rightType,
                  const Fract64& rightNumber, const std::string& rightText);

// The reference whose 9 bytes (identifier and sub-field digit) start at p,
// just after its 0x04 byte; p moves past them.
int EvalReference(const char*& p, int keyword, int& type, Fract64& number, std::string& text, int leftType);

// The value of one field of the evaluated value set: 0, or 41003 when using
// it would be circular.
int GetReferenceValue(rub::FieldId fieldId, int employee, int period, int& type, Fract64& number,
                      std::string& text, int leftType);

// Files the "Obligatoire selon calcul" message of a field, read for the
// period, in the message journal under its current heading.
void AddRubriqueMessageToJournal(const CValueSet* set, rub::FieldId fieldId, int period);
