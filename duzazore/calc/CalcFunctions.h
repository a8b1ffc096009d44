#pragma once
// Function calls of the calculation language: every keyword token with a code
// of 48 or more. The dispatcher checks the opening parenthesis and hands the
// call to the keyword's evaluator. Every keyword evaluator has the
// dispatcher's signature and is entered just after the "(" token; it
// consumes its arguments and the closing ")".
#include <string>

#include "gralm32/Fract64.h"

// p is on the keyword token. 41008 (naming the keyword) without "(";
// 1 for a keyword without evaluator.
int EvalFunctionCall(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
