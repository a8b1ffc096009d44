#pragma once
// Keywords that the function-call dispatcher evaluates itself, part two:
// the sex context, the language and scope switches, item names, the data
// writes, messages, sequences and the loop, and the reference to a deleted
// item.
//
// Each has the signature of the dispatcher, is entered just after the "(" of
// its call and follows CalcKeywordFrame. Every switch they make (sex
// context, language, scope, field under computation, sequence flag) is put
// back on every path.
#include <string>

#include "gralm32/Fract64.h"

// SEXE(): 1 when the sex context is above 0, else 0; an undetermined
// context (above 1) becomes 1. The type stays the caller's.
int EvalSexe(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// HOMME(x), FEMME(x): x evaluated for men (context 0) or women (1).
int EvalHomme(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalFemme(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// POURLANGUE(language; x): x evaluated in language 0 to 7 (others: the
// current one).
int EvalPourLangue(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// DONNEE(scope; x): x evaluated with the scope code of item reads; the scope
// is 0 again afterwards.
int EvalDonnee(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// NOMRUBRIQUE([reference]): the item's name for the field (the field under
// computation without argument); an argument that is no reference fails.
int EvalNomRubrique(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// FOCUS(reference [; text]): records the field as the one the data form
// shows; gives the text.
int EvalFocus(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// SETDATA(reference; value [; period from 1, empty for the global value]
// [; next]): writes the value as a user's entry would and gives the last
// expression's value. Nothing is written outside evaluate mode or after an
// error.
int EvalSetData(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// MESSAGE(value; text): gives the value; a text "i:..." is shown in a box,
// any other is filed once in the message journal.
int EvalMessage(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// OP1(first; more...): the first value, the others evaluated for their
// effects with the circular-use check off. OP(x1; x2; ...): the last value.
// TANTQUE(condition; body...): the body repeated while the condition holds,
// at most 2000 times. All three fail inside the first argument of an OP1.
int EvalOp1(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalOp(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
int EvalTantQue(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// RUBRIQUE_SUPPRIMEE(...): a reference to a deleted item; its arguments are
// only read and the call fails.
int EvalRubriqueSupprimee(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
