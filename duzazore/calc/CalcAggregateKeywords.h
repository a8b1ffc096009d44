#pragma once
// Keyword evaluators that add up other values: over the items subject to a
// base (CUMUL, SISOUMIS, SINONSOUMIS, SIRUBSOUMISE), over earlier periods
// (PRECEDENT, TOTPRECEDENT), over the year or quarter (TOTANNEE,
// TOTTRIMESTRE) and over the employees (TOTEMPLOYES).
//
// Each has the signature of the dispatcher, is entered just after the "(" of
// its call and follows CalcKeywordFrame. Every context field a call changes
// (allowance filter, carry-back mode, period, value set, employee, field
// under computation) is given back before it returns, after an error too.
#include <string>

#include "gralm32/Fract64.h"

// CUMUL(filter [; option or reference ...]): the sum of the taken items'
// sub-field for the period.
int EvalCumul(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// SISOUMIS(filter; x ...), SINONSOUMIS(filter; x ...): the sum of the
// arguments read while references to allowances see only those subject (or
// not subject) to the filter.
int EvalSiSoumis(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalSiNonSoumis(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// SIRUBSOUMISE(filter; reference): 1 when the allowance is subject to it.
int EvalSiRubSoumise(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// PRECEDENT(x [; n]): x as of the previous salary; with n > 0 the latest
// earlier non-empty value when that one is empty.
int EvalPrecedent(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// TOTPRECEDENT(x [; criterion]): x summed over the earlier salaried periods
// (with a criterion, those where it equals today's, earlier years included).
int EvalTotPrecedent(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// TOTEMPLOYES(x ...): the sum over the employees of the group filter, or
// their texts joined by ";".
int EvalTotEmployes(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// TOTANNEE(x ...), TOTTRIMESTRE(x ...): the sum over the selected periods
// of the year up to the last period, or of the current quarter.
int EvalTotAnnee(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalTotTrimestre(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
