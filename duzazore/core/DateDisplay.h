#pragma once
// The display of a date field within the range a presentation shows: the
// year, the quarter or the period, narrowed to the days being printed.
#include <cstdint>
#include <string>

#include "duzazore/core/CDateAspect.h"

class CPeriodTable;

// What the document knows of its year and of the current printing.
struct DateDisplayRange {
    const CPeriodTable* periods = nullptr;
    int year = 0;
    bool allPeriodsPrinted = true;  // else the range is narrowed to the print days
    int32_t firstPrintDay = 0;
    int32_t lastPrintDay = 0;
};

// The day shown for day d (0 = none) of an item with the special id, in
// period p: in check mode a day outside the range gives 0, in clamp mode a
// day is moved into it (an entry date of 0 shows the range's start, an exit
// date its end; a period's start and end show the range's). Check mode turns
// to clamp mode for an entry date when the start was narrowed to the print
// days, and for an exit date when the end was.
int32_t ClampDisplayedDate(int32_t d, int period, CDateAspect aspect, int specialId,
                           const DateDisplayRange& range);

// The text of ClampDisplayedDate by the aspect, in the given language.
std::string FormatDateClamped(int32_t d, int period, const CDateAspect& aspect, int specialId,
                              const DateDisplayRange& range, int language);
