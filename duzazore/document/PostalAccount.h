#pragma once
// Swiss postal account numbers written with their two dashes ("01-12345-6").
#include <string>

inline constexpr int kPostalAccountBadCheck = 41091;
inline constexpr int kPostalAccountInvalid = 41098;

// 0 when the text is a postal account whose modulo-10 recursive check digit
// is right, kPostalAccountBadCheck for a wrong check digit,
// kPostalAccountInvalid when the text is no postal account.
int ParseCompteCCP(const std::string& text);
