#pragma once
// Keyword evaluators that build and shift dates and times: DATE, TEMPS,
// SEMAINE, ADDMOIS, DEBUTMOIS and FINMOIS. A date is a day number (type 5)
// of the years 1900 to 2099, a time seconds since midnight (type 6).
//
// Each has the signature of the dispatcher, is entered just after the "(" of
// its call and follows CalcKeywordFrame. An empty date argument gives the
// empty value; a day number outside 1900 to 2099 fails with 41009.
#include <string>

#include "gralm32/Fract64.h"

// DATE([day]; [month]; [year]): the parts left empty are today's; years
// below 50 are 20xx, below 200 19xx.
int EvalDate(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// TEMPS([hours]; [minutes]; [seconds]): the parts left empty are the
// current time's; out of range fails with 41011.
int EvalTemps(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// SEMAINE(date): the week number as a decimal quotient; week 1 holds the
// year's first Thursday, days before it are in week 0.
int EvalSemaine(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// ADDMOIS(date [; n, 1]): the date n months later (earlier for a negative
// n), on the month's last day when the day does not exist there.
int EvalAddMois(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// DEBUTMOIS(date), FINMOIS(date): the first and last day of the month.
int EvalDebutMois(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalFinMois(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
