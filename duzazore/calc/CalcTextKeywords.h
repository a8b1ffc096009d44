#pragma once
// Keyword evaluators of texts: conversion of a value to text (CHAINE,
// CHAINEMOIS, CHAINEJDLS), extraction (GAUCHE, DROITE, MILIEU, MOT, LIGNE),
// cleaning and replacing (OTE, REMPLACE), searching (TROUVE,
// TROUVEUNPARMI), measuring and reading back (LONGUEUR, NOMBRE) and the
// salary-certificate list CONCATENE.
//
// Each has the signature of the dispatcher, is entered just after the "(" of
// its call and follows CalcKeywordFrame. Positions are 0-based, comparisons
// exact; counts and positions are unsigned, so that a negative count acts as
// a very large one. Extraction, cleaning and searching compute in evaluate
// mode only.
#include <string>

#include "gralm32/Fract64.h"

// CHAINE(x [; decimals, 2 [; digits, 0]]): x as text; numbers by the
// evaluation's format with that many decimals, counts with that many digits.
int EvalChaine(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// CHAINEMOIS(month [; language, the document's]), CHAINEJDLS(weekday
// [; language, 0]): the month's or weekday's name (Monday 1).
int EvalChaineMois(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalChaineJdls(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// GAUCHE(text; n), DROITE(text; n): the first or last n characters.
// MILIEU(text; start [; n]): n characters (the rest without n) from start.
int EvalGauche(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalDroite(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalMilieu(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// MOT(text; n; separators): the n-th word between runs of separators.
// LIGNE(text; n): the n-th line (LF alone separates; a negative n the
// first, 0 none).
int EvalMot(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalLigne(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// OTE(text [; side, 2 [; characters, blanks and line ends]]): the text
// without those characters at its start (side 0), end (1) or both (2).
int EvalOte(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// REMPLACE(text; old; new [; old; new ...]): each pair replaces every
// occurrence, left to right, without rescanning what it inserted.
int EvalRemplace(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// TROUVE(text; sought): the position of sought, -1 when absent.
// TROUVEUNPARMI(text; characters [; 2]): the position of the first (with 2
// the last) character that is one of them, -1 when none. One evaluator with
// anyOf 0 and 1.
int EvalTrouve(const char*& p, int keyword, int& type, Fract64& number, std::string& text, int anyOf);
// LONGUEUR(text): its number of characters. NOMBRE(x): a text read as a
// number (empty without digits); an error in x is not reported.
int EvalLongueur(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalNombre(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// CONCATENE(n1; n2; pattern [; text ...]): for the items of the certificate
// point named between "<" and ">" whose yearly total is not 0, the text
// before "<", the item's name and the text after ">", "$" standing for the
// total when there are several items; then each further text between the
// same prefix and suffix.
int EvalConcatene(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
