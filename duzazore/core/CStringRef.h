#pragma once
#include <cstdint>

// A reference to one text of the program-wide string pool (CStringPool).
// Index 0 is the empty text. The pool stores each distinct text once, so two
// references are equal exactly when their texts are equal.
//
// Files store the index in 16 bits, renumbered per saved document; in memory
// it is 32 bits wide so that a long session that interns many texts never
// wraps an index onto another text.
struct CStringRef {
    uint32_t index = 0;

    bool IsEmpty() const { return index == 0; }
    friend bool operator==(CStringRef a, CStringRef b) { return a.index == b.index; }
    friend bool operator!=(CStringRef a, CStringRef b) { return a.index != b.index; }
};
