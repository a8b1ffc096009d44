#pragma once
// The file of the year's salaries declared to the AVS compensation fund
// (".avs"): fixed records of 124 characters and CR LF, Windows-1252; one
// header record for the employer, one record per employee and period with a
// declared salary, one trailer record with the totals.
#include <cstdint>
#include <string>

class CDuzazoreDoc;

inline constexpr int kAvsRecordLength = 124;
inline constexpr int kMsgCannotCreateFile = 41024;  // "Impossible de créer le fichier\n"%s"."
// A number or an amount wider than its field of the file (own text).
inline constexpr int kMsgAvsFieldTooWide = 162090002;
// More employee records than the file's 4-digit counter numbers (own text).
inline constexpr int kMsgAvsTooManyRecords = 162090005;
inline constexpr int64_t kAvsMaxRecords = 9999;
// A personnel category that is none of the fund's codes, in the journal
// (own text).
inline constexpr int kMsgAvsCategoryUnknown = 162090006;
// An employee without a valid 13-digit AVS number, in the journal (own text).
inline constexpr int kMsgAvsNumberMissing = 162090003;
// An employee record carries the 13-digit AVS number at position 25 and the
// employee's name after it, to position 54.
inline constexpr size_t kAvsNumberWidth = 13;
inline constexpr int kAvsNameWidth = 17;
// The journal's label (own text).
inline constexpr int kStrAvsJournal = 162090004;

// What dialog 1620 gives the file: the employer's number (digits), name,
// address, postal code and town, the ventilation code and personnel
// category used where an employee has none.
struct AvsEmployer {
    std::string number;
    std::string name;
    std::string address;
    std::string postalCode;
    std::string town;
    std::string ventilationCode;
    std::string categoryCode;
};

// DDMM of a day number.
std::string FormatDayMonth(int32_t day);

// The records of the document's year. False when a value does not fit its
// field (tooWide names it), or when the year has more employee records than
// the file numbers (tooWide empty); out then holds nothing usable. records
// gets the number of employee records. Employees without a valid 13-digit
// AVS number, or whose personnel category is none of the fund's codes, are
// named in the message journal.
bool BuildAvsRecords(const CDuzazoreDoc& doc, const AvsEmployer& employer, std::string& out,
                     std::string& tooWide, int64_t* records = nullptr);

// Asks for the file and writes it whole, or leaves none (message 41024 when
// it cannot be written). False when nothing was written.
bool WriteAvsFile(const CDuzazoreDoc& doc, const AvsEmployer& employer);
