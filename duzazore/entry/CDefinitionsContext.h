#pragma once
// What the salary-item definitions editor keeps from one opening to the next
// for the program's lifetime: the kind shown last, the item selected last in
// each kind and the editor language. One per process; tests reset it.
#include <array>

class CDefinitionsContext {
public:
    static CDefinitionsContext& Get();
    // As at program start: the allowances, no item remembered, French.
    void Reset();

    // Index 0 to 3 of the kind radio (data, allowances, deductions, bases).
    int kindIndex = 1;
    // The number of the item selected last, per kind index (0: none).
    std::array<int, 4> lastNumber{};
    // 0 French, 1 German, 2 English, 3 Italian.
    int language = 0;
};
