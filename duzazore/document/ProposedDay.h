#pragma once
// The date a command proposes in a payroll file.
#include <cstdint>

class CDuzazoreDoc;

// Today within the document's year, else the current period's last day, so
// that what is dated stays in the file's year.
int32_t ProposedDay(const CDuzazoreDoc& doc);
int32_t ProposedDay(const CDuzazoreDoc& doc, int32_t today);
// The usual pay day of a period: its last working day (Monday to Friday,
// not a holiday of the document), at the latest its last day.
int32_t ProposedPayDay(const CDuzazoreDoc& doc, int period);
