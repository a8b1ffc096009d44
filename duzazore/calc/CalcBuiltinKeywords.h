#pragma once
// Keywords that the function-call dispatcher evaluates itself, part one:
// conversions of numbers, dates and times, the period and holiday functions,
// the text functions, the account-number checks and list definitions.
//
// Each has the signature of the dispatcher, is entered just after the "(" of
// its call and follows CalcKeywordFrame. Pure conversions compute in every
// mode; the keywords that read the document compute only in evaluate mode
// without error (their result stays empty otherwise). Numbers that serve as
// an index, a code or a day number are taken by their integer part.
#include <string>

#include "gralm32/Fract64.h"

// INT(x), FRAC(x): integer and fractional part (type 2).
int EvalInt(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalFrac(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// ANNEE(date): the year; the argument must be a date without error, else 1.
// MOIS(d), JOUR(d): month and day of a day number. JDLS(d): weekday, 1 for
// Monday. An empty argument gives the empty value.
int EvalAnnee(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalMois(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalJour(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalJdls(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// HEURE(t) = t / 3600, MINUTE(t) = (t mod 3600) / 60, SECONDE(t) = t mod 60,
// as decimal quotients.
int EvalHeure(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalMinute(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalSeconde(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// JOURS360(d1; d2): days between two dates on a 360-day year, whatever
// their order.
int EvalJours360(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// AUJOURDHUI(): today (type 5). MAINTENANT(): seconds since midnight (6).
int EvalAujourdhui(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalMaintenant(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// FINLIGNE(): a line feed; anything but ")" after it gives 1.
int EvalFinLigne(const char*& p, int keyword, int& type, Fract64& number, std::string& text);

// MONTANTPERIODE(amount): amount x days of the evaluated period / 30.
int EvalMontantPeriode(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// DATEPERIODE(date [; period from 0]): the date limited to the period (the
// evaluated one without the argument).
int EvalDatePeriode(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// DEBUTPERIODE(n), FINPERIODE(n): first and last day of period n (from 1).
int EvalDebutPeriode(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalFinPeriode(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// NOMPERIODE(n): the name of period n (from 1, limited to the periods).
int EvalNomPeriode(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// FANIONPERIODE(n; k): 1 when period n pays the 13th salary (k 1), the
// holidays (k 2); k 3 the current-month flag; any other k fails.
int EvalFanionPeriode(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// JFERIE(n [; what [; from [; to]]]): the n-th public holiday between two
// dates (0: the bounds of the evaluated period) as its text (what 0), day
// (1) or paid-by-default value (2); from and to must be dates.
int EvalJferie(const char*& p, int keyword, int& type, Fract64& number, std::string& text);

// MAJUSCULE(text [; 1]), MINUSCULE(text [; 1]): upper and lower case, with 1
// also without accents. NOMPROPRE(text): each word capitalised.
int EvalMajuscule(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalMinuscule(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalNomPropre(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// CODECAR(c1; c2; ...): the characters of those codes; codes outside 1 to
// 255 are left out.
int EvalCodeCar(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// EST_CCP(text), EST_IBAN(text): 1 for a valid postal account or IBAN, else
// 0. FORMATIBAN(text): a valid IBAN in groups of four, else the text.
int EvalEstCcp(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalEstIban(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalFormatIban(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// LISTEDEF(n1; text1; n2; text2; ...): a list definition, each item tagged
// 0xA6 n 0xA6; a number given twice fails.
int EvalListeDef(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
