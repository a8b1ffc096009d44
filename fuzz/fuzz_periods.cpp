// Reads arbitrary bytes as a chunk stream holding the periods ("SPER") and
// the holidays at the start of "SJFR", then uses what was read the way the
// document does: names, last days, a move to another year, an edit; writes
// both tables into a new stream and reads that back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CHolidayTable.h"
#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/DayNumber.h"
#include "fuzz/FuzzArchive.h"
#include "fuzz/FuzzInput.h"

namespace {

void Transfer(CChunkArchive& ar, CPeriodTable& periods, CHolidayTable& holidays)
{
    periods.Serialize(ar);
    ar.BeginChunk("SJFR", 2);
    holidays.Serialize(ar);
    ar.EndChunk();
}

bool SamePeriods(const CPeriodTable& a, const CPeriodTable& b)
{
    if (a.GetPeriodCount() != b.GetPeriodCount())
        return false;
    for (int i = 0; i < a.GetPeriodCount(); ++i) {
        const CPeriode& x = a.GetRecord(i);
        const CPeriode& y = b.GetRecord(i);
        if (x.firstDay != y.firstDay || x.month != y.month || !x.title.IsEqual(y.title))
            return false;
    }
    return true;
}

// The reader takes first days of 1900 to 2099 only: a table moved beyond
// them does not read back.
bool InCalendar(const CPeriodTable& periods)
{
    static const int32_t last = [] {
        int32_t day = 0;
        DateToDayNumber(2099, 12, 31, day);
        return day;
    }();
    for (int i = 0; i < periods.GetPeriodCount(); ++i) {
        const int32_t day = periods.GetRecord(i).firstDay;
        if (day < 0 || day > last)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzinput::UseProgramVersion();
    static const std::string path = fuzzinput::TempPath("periods");
    static const std::string output = fuzzinput::TempPath("periods-out");
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;

    constexpr int32_t kFirstOf2024 = 45291;  // 1.1.2024
    CPeriodTable periods;
    periods.ResetPeriods(CPeriodTable::kTwelveMonths, kFirstOf2024);
    CHolidayTable holidays;
    CChunkArchive ar;
    if (ar.Open(path, true) != 0)
        return 0;
    Transfer(ar, periods, holidays);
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

    // What the document now holds is written whole and reads back the same.
    {
        CChunkArchive out;
        if (out.Open(output, false, false) != 0)
            std::abort();
        Transfer(out, periods, holidays);
        out.Close();
        if (out.GetError() != 0)
            std::abort();
    }
    CPeriodTable periodsBack;
    CHolidayTable holidaysBack;
    CChunkArchive in;
    if (in.Open(output, true) != 0)
        std::abort();
    Transfer(in, periodsBack, holidaysBack);
    if (!InCalendar(periods))
        return 0;
    if (in.GetError() != 0 || !SamePeriods(periods, periodsBack) ||
        holidaysBack.GetCount() != holidays.GetCount())
        std::abort();
    for (int i = 0; i < holidays.GetCount(); ++i) {
        if (holidaysBack.Get(i).name != holidays.Get(i).name ||
            holidaysBack.Get(i).day != holidays.Get(i).day)
            std::abort();
    }
    return total == size_t(-1);
}
