#pragma once
// Prints the pages of a print job on a printer or a PDF file: full-page mode
// on the presentation's paper, each page drawn through a painter surface at
// the printer's resolution.
#include <cstdint>

class CPrintLayout;
class CGraList;
class QPrinter;

class CPagePrinter {
public:
    // Pages from first to last (1-based, both included; 0 for all); false
    // when the printer could not be started.
    static bool Print(const CPrintLayout& layout, const CGraList& paper, QPrinter& printer, int32_t first = 0,
                      int32_t last = 0);
};
