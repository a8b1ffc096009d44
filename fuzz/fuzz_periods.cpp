// Reads arbitrary bytes as a chunk stream holding the periods ("SPER") and
// the holidays at the start of "SJFR", then uses what was read the way the
// document does: names, last days, a move to another year, an edit.
#include <cstdint>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CHolidayTable.h"
#include "duzazore/core/CPeriodTable.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("periods");
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;

    constexpr int32_t kFirstOf2024 = 45291;  // 1.1.2024
    CPeriodTable periods;
    periods.ResetPeriods(CPeriodTable::kTwelveMonths, kFirstOf2024);
    CHolidayTable holidays;
    CChunkArchive ar;
    if (ar.Open(path, true) != 0)
        return 0;
    periods.Serialize(ar);
    ar.BeginChunk("SJFR", 2);
    holidays.Serialize(ar);
    ar.EndChunk();
    ar.Close();

    size_t total = 0;
    for (int i = 0; i <= periods.GetPeriodCount(); ++i) {
        total += periods.GetPeriodName(i, 0).size();
        if (i < periods.GetPeriodCount())
            total += size_t(periods.GetLastDay(i) & 1);
    }
    periods.ShiftPeriodsToYear(2025);
    periods.MovePeriodStart(periods.GetPeriodCount() - 1, kFirstOf2024 + 400);
    periods.RemovePeriod();
    periods.AddPeriod();
    holidays.SortByDay();
    int32_t lastDayUsed = kFirstOf2024;
    if (holidays.GetCount() < CHolidayTable::kMaxHolidays)
        holidays.AddHoliday(lastDayUsed);
    for (int i = 0; i < holidays.GetCount(); ++i)
        total += holidays.Get(i).name.size();
    return total == size_t(-1);
}
