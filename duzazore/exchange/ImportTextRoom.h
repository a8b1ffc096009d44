#pragma once
// The distinct texts a payroll file holds are numbered in 16 bits: the texts
// an import would store beyond those the document holds must fit, or the
// import stores none.
#include <string_view>
#include <vector>

class CDuzazoreDoc;

// True when the texts fit; otherwise the message (%1 the texts added, %2
// those held, %3 the bound) is shown and false returned.
bool RoomForImportedTexts(const CDuzazoreDoc& doc, const std::vector<std::string_view>& texts, int message);
