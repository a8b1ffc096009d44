#pragma once
// Checks of the account numbers that payments and calculations accept: the
// IBAN (ISO 13616: remainder 1 modulo 97), the Swiss postal account
// NN-NNNNNN-N and its modulo 10 recursive check digit. Texts are
// Windows-1252.
#include <string>
#include <vector>

// Messages of the postal-account check.
inline constexpr int kMsgWrongCcp = 41091;  // "Le numéro de CCP est faux."
inline constexpr int kMsgNotCcp = 41098;    // "Le numéro de compte n'est pas un CCP."
// Messages of a typed IBAN that fails its check, naming the field.
inline constexpr int kMsgBadIban = 41305;        // "%1 : l'IBAN est incorrect (chiffres de contrôle faux)."
inline constexpr int kMsgBadIbanLength = 41306;  // "%1 : ... pour le pays %2 (%3 caractères)."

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

// What the check of an IBAN found.
enum class IbanStatus { Valid, WrongCheckDigits, WrongLength };

// Checks an IBAN as typed (blanks and lower case allowed): its length for its
// country (ISO 13616 registry; 15 to 34 characters for a country not in it)
// and its check digits (the number read with the first four characters
// moved to the end, letters as 10 to 35, leaves 1 modulo 97). expected, when
// given, receives the length of the country's IBANs (0 when unknown).
IbanStatus CheckIbanText(const std::string& text, int* expected = nullptr);

// True for a valid IBAN; the text is then replaced by its normalised form
// (digits and letters only, upper case). False leaves it unchanged.
bool CheckIban(std::string& text);

// True when the text has the shape of an IBAN, valid or not: two letters and
// two digits, then letters, digits and blanks only.
bool LooksLikeIban(const std::string& text);

// The institution's clearing number that a valid Swiss or Liechtenstein
// IBAN carries in its positions 5 to 9, without leading zeros; empty for any
// other account.
std::string IbanClearing(const std::string& account);

// The message refusing an IBAN typed into the named field, 0 when it is
// valid; args receives the message's arguments (the field's name, the
// country and the length of its IBANs).
int IbanEntryMessage(const std::string& text, const std::string& fieldName, std::vector<std::string>& args);
