#pragma once
// The three-digit surname code that the old eleven-digit AVS number carries
// in front: the code of the last entry of a fixed table of surname prefixes
// that the surname reaches in alphabetical order.

// Number of entries of the prefix table; the code of entry i is i + 100.
inline constexpr int kAvsNameCodeEntries = 900;
// The code of a surname without any letter (the code of the entry "X").
inline constexpr int kAvsNameCodeDefault = 975;

// The letters of the surname are taken in upper case without accents (other
// characters are dropped), so "Müller" and "Mueller" get the same code.
void ComputeAvsNameCode(const char* surname, int* code);

// Character of the folded surname s at position + skip, 0 past its end. An
// "E" written after "A", "O" or "U" and before another letter (the German
// spelling of an umlaut) is passed over once per surname, when the table
// entry has no "E" at that position: skip then becomes 1.
char NextNameChar(const char* s, int position, int* skip, int entry);
