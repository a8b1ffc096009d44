#pragma once
// Checks of the account numbers that payments and calculations accept: the
// IBAN (ISO 13616: remainder 1 modulo 97), the Swiss postal account
// NN-NNNNNN-N and its modulo 10 recursive check digit. Texts are
// Windows-1252.
#include <string>

// Messages of the postal-account check.
inline constexpr int kMsgWrongCcp = 41091;  // "Le numéro de CCP est faux."
inline constexpr int kMsgNotCcp = 41098;    // "Le numéro de compte n'est pas un CCP."

// The modulo 10 recursive check digit ('0' to '9') of the digits of a text;
// other characters are skipped.
char ModTenRecursive(const std::string& digits);

// Reads a postal account: two digits, "-", one to six digits (blanks between
// them allowed), "-", one check character. 0 when valid, kMsgWrongCcp when
// only the check digit is wrong, kMsgNotCcp for a text of another shape.
// Unless the shape is wrong, out receives the nine-digit form: the two
// leading digits, the middle digits right-aligned in six places with leading
// zeros, the computed check digit.
int ParseCompteCCP(std::string& out, const std::string& text);

// True for a valid IBAN; the text is then replaced by its normalised form
// (digits and letters only, upper case). False leaves it unchanged. The
// length is not checked against the country.
bool CheckIban(std::string& text);

// The institution's clearing number that a valid Swiss or Liechtenstein
// IBAN carries in its positions 5 to 9, without leading zeros; empty for any
// other account.
std::string IbanClearing(const std::string& account);
