#pragma once
// Keyword evaluators of the employee's year: the annualised amount (ANNUEL),
// the withholding-tax table (IMPOT), the insurance funds (ASSURANCE) and the
// age limits (AGELIMITE, TOTMOISAVS). The figures come from the document.
//
// Each has the signature of the dispatcher, is entered just after the "(" of
// its call and follows CalcKeywordFrame.
#include <string>

#include "gralm32/Fract64.h"

// ANNUEL(kind; amount [; excluded [; additional [; additional deduction]]]):
// the amount paid annualised on the 360-day year (kinds 0 to 3).
int EvalAnnuel(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// IMPOT(tariff item; what [; amount]): a figure of the employee's tax table.
int EvalImpot(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// ASSURANCE(fund item; what [; x]): a figure of the employee's fund.
int EvalAssurance(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// AGELIMITE(age [; count the birthday month]): 1 below the age, 0 above, the
// share of the period before it in the year it is reached.
int EvalAgeLimite(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// TOTMOISAVS(age [; all periods]): the months of liability in the year.
int EvalTotMoisAvs(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
