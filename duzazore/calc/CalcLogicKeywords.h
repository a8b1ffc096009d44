#pragma once
// Keyword evaluators of conditions, logic, numbers, percentages and the
// temporary variables: SI, NON, OU, ET, DEFAUT, MIN, MAX, SOMME, MOYENNE,
// ARRONDI, C%, A%, S%, M%, T% and VARTEMP.
//
// Each has the signature of the function-call dispatcher, is entered just
// after the "(" of its call and follows CalcKeywordFrame. keyword (the
// enclosing keyword) is not used: each passes its own code to its arguments.
#include <string>

#include "gralm32/Fract64.h"

// SI(test; then [; else]): the untaken branch is read in check mode; without
// an else branch a false test gives the empty value of type 7.
int EvalSi(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// NON(x): 1 when x is empty or 0, else 0 (x's type).
int EvalNon(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// OU(x1; x2; ...): 1 from the first argument neither empty nor 0 on, the
// rest read in check mode; else 0.
int EvalOu(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// ET(x1; x2; ...): 0 from the first argument equal to 0 on (an empty one is
// not 0), the rest read in check mode; else 1.
int EvalEt(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// DEFAUT(x; y): x when it has a value, else y (then read in check mode when
// x has one). Without y the call fails.
int EvalDefaut(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// MIN(x1; ...), MAX(x1; ...): the smallest or greatest non-empty argument,
// the first of equal ones; empty (type 1) when none has a value.
int EvalMin(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalMax(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// SOMME(x1; ...): the sum of the non-empty arguments; MOYENNE(x1; ...) their
// mean, 0 when none has a value.
int EvalSomme(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalMoyenne(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// ARRONDI(x [; step, 0.05 [; direction, 1]]): the multiple of step nearest
// to x, halves away from zero unless direction is 0. Turns off the rounding
// of the stored result.
int EvalArrondi(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// C%(amount; rate) = amount * rate / 100; A% = amount + C%; S%(amount; rate)
// = amount * 100 / (rate + 100); M% = amount - S%; T%(amount; base) =
// (amount / base - 1) * 100. An empty amount gives the empty value.
int EvalCPercent(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalAPercent(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalSPercent(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalMPercent(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalTPercent(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// VARTEMP(key [; value] [; key [; value] ...]): slots 0 to 9 by number,
// 10 to 99 by name; writes every key followed by a value (evaluate mode
// only) and gives the last value written or read; a negative key makes the
// result empty; an empty text key only evaluates its value.
int EvalVarTemp(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
