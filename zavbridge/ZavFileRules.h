#pragma once
// What the payment and BVR file lists read from a file's name, which carries
// its state (".old" once sent or taken in). Names are kept as found; their
// suffixes and marks compare without regard to case.
#include <cstdint>
#include <string>
#include <vector>

namespace zav {

bool EndsWithNoCase(const std::string& text, const std::string& suffix);
// The position of part in text from a position on, without regard to case.
size_t FindNoCase(const std::string& text, const std::string& part, size_t from = 0);

bool IsOldFile(const std::string& name);

// The text between the first open character and the next close character
// (to the end without one); empty without the open character.
std::string TextBetween(const std::string& text, char open, char close);

// The columns of a payment file's row: account, kind and date of a name
// "<account>[<kind>](<date>)<extension>".
struct PaymentRowTexts {
    std::string account;
    std::string kind;
    std::string date;
};
PaymentRowTexts PaymentRow(const std::string& name);

// The flags of sending a payment file at a priority (0 normal, 1 express, 4
// test): 2 more for a file of the payroll programs ("[salaires]" or
// "[duzazore]" after its start, and no ").dat").
uint32_t PaymentSendFlags(const std::string& name, uint32_t priority);

// "Test" is offered only while every ticked file is a DTA file.
bool TestOffered(const std::vector<std::string>& tickedNames);

// The note beside a file: its path without a final ".old", plus ".info".
std::string NotePath(const std::string& path);
// What the info pane shows of a note's bytes: its first 1999 bytes without
// CRs, after its first line.
std::string NotePaneText(const std::string& bytes);

// Appends ".old" to the file's name, never replacing a file of that name;
// the new path, or empty when the file could not be renamed.
std::string MarkOld(const std::string& path);

}  // namespace zav
