#pragma once
// The AVS numbers of an employee: the old eleven-digit number
// "ccc.yy.qdd.sss" (surname code, birth year, quarter and day of birth with
// 400 added for women, serial) and the 13-digit number "756.nnnn.nnnn.nn"
// with its EAN-13 check digit.
#include <string>

// The old number's length in its dotted form.
inline constexpr size_t kOldAvsLength = 14;

// The surname code of the old number, as three digits.
std::string AvsSurnameCode(const std::string& surname);

// A whole old number: eleven digits, dotted "ccc.yy.qdd.sss".
bool IsWholeOldAvs(const std::string& avs);
// A surname was typed: a whole number takes the surname's code (unless the
// surname is empty). An old number is never made up: any other text stays.
void SetOldAvsSurname(std::string& avs, const std::string& surname);
// The sex was typed: the quarter digit of a whole number moves by 4 into
// the women's or the men's range (a digit only: an 'x' stays).
void SetOldAvsSex(std::string& avs, bool woman);

// What an old number tells of its holder. The day may lie outside the
// calendar (the number is not checked against one).
struct OldAvsBirth {
    int year = 0;
    int month = 0;
    int day = 0;
    bool woman = false;
};
// False for a number that is not "ccc.yy.qdd.sss" with 11 digits (an 'x' of
// the serial counts as 0, the day's last digit must be given). The year is
// the latest century that puts it more than ten years before processedYear.
bool DecodeOldAvs(const std::string& avs, int processedYear, OldAvsBirth& birth);
// The birth date was typed: the number is dotted anew (an empty one stays
// empty).
std::string DottedOldAvs(const std::string& avs);
// Writes the birth year, quarter and day into a whole dotted number; false,
// leaving it, for a year outside 1900 to 2099.
bool EncodeOldAvsBirth(std::string& avs, int year, int month, int day, bool woman);

// The typed 13-digit number checked and written as "756.nnnn.nnnn.nn".
enum class NewAvsCheck { Valid, Bad, NotSwiss };
NewAvsCheck FormatNewAvs(const std::string& typed, std::string& formatted);
