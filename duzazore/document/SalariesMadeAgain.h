#pragma once
// An employee's salaries made again after an earlier month was made or
// changed: those left as they were made, and the month-to-month values the
// others take from the month.
#include <vector>

#include "duzazore/core/RubriqueDefs.h"
#include "duzazore/document/LeftAsMade.h"

class CValueSet;

// An entry of a month-to-month value that a salary made keeps as typed in
// its month where the month before now carries another one.
struct OwnEntry {
    int period = -1;
    rub::FieldId field = 0;
};

// After the employee's entries changed (before: the set as it was), each
// salary made from first on, in order, other than those left as made,
// takes the month-to-month values now carried to it in place of those it
// held as carried. A salary left as made passes the carry on as if it had
// taken it, so a later one that held only what it carried is not cut off.
// Answers the entries kept as typed.
std::vector<OwnEntry> CarryIntoSalaries(const CValueSet& before, CValueSet& employee, int first);
