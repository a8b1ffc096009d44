#pragma once
// The periods of the document's year: up to 55 records and the count of the
// periods in use. Record `count` is the closing record: its first day is the
// first day of the next year, so that every period ends on the day before
// the next record's first day. Lengths are 30/360 day counts.
//
// The period dialog works on a copy of the table and calls the editing
// operations below; OK copies the table back into the document.
#include <array>
#include <cstdint>
#include <string>

#include "duzazore/core/CPeriode.h"

class CChunkArchive;
class COldArchive;

class CPeriodTable {
public:
    static constexpr int kRecords = 55;
    // A stored table holds at most this many periods (the record after the
    // last one closes the year).
    static constexpr int kMaxStoredPeriods = kRecords - 1;
    // The editing limits: periods are added while fewer than 52 exist and
    // removed while more than 10 exist.
    static constexpr int kMaxPeriods = 52;
    static constexpr int kMinPeriods = 10;
    // The earliest first day of period 0 that an edit accepts: 1.1.2000.
    static constexpr int32_t kEarliestStart = 36525;

    // The standard divisions of the year.
    enum Division {
        kTwelveMonths = 0,    // "12 mois"
        kThirteenMonths = 1,  // "13 mois"
        kFifteenDays = 2,     // "15 jours"
        kTenDays = 3,         // "10 jours"
        kWeekly = 4,          // "1 semaine"
    };
    static constexpr int kDivisionCount = 5;

    // Texts of the period titles and of the column past the last period.
    static constexpr uint32_t kMonthTitleFirst = 40090;  // "Janvier" ... "13ème mois"
    static constexpr uint32_t kTotalTitle = 40112;       // "TOTAL"

    CPeriodTable() = default;

    int GetPeriodCount() const { return m_count; }
    // Record i, 0 to 54 (the closing record is GetRecord(GetPeriodCount())).
    const CPeriode& GetRecord(int i) const { return m_records.at(size_t(i)); }
    CPeriode& GetRecord(int i) { return m_records.at(size_t(i)); }

    // The period's last day: the next record's first day minus one day, or
    // that first day itself when it is not later than the period's own.
    int32_t GetLastDay(int period) const;

    // Builds the periods of a division from record 0's first day (the year
    // start). yearFirstDay is 1 January of the document's year: weeks are
    // cumulated in the month of that day + 7 x week + 3. Returns false and
    // changes nothing for an unknown division.
    bool BuildPeriodTable(int division, int32_t yearFirstDay);
    // Record 0 starts on 1 January (yearFirstDay), then BuildPeriodTable.
    bool ResetPeriods(int division, int32_t yearFirstDay);
    // Moves every record, the closing one included, to another year: the
    // year of record 3's first day is the table's current year. 30/360 days
    // are kept, so 29.2 becomes 28.2 in a year without 29 February.
    void ShiftPeriodsToYear(int year);

    // The column title in the current language. A negative index names the
    // current period; an index at or past the count gives "TOTAL".
    std::string GetPeriodName(int index, int currentPeriod) const;

    // Chunk "SPER" (both directions). Lengths and month bits are not stored:
    // they follow from the first days and months read.
    void Serialize(CChunkArchive& ar);
    // Older documents: the standard layout with the count they held (1 to
    // 54); false, the table as it was, for another count.
    bool ResetOldPeriods(int count, int32_t yearFirstDay);
    // Then their periods: name, first day, month and the two rates and
    // flags of each; the year closes after them. A first day outside the
    // calendar puts the archive in error.
    void ReadOldPeriods(COldArchive& ar);

    // Editing operations of the period dialog.
    bool CanAddPeriod() const { return m_count < kMaxPeriods; }
    bool CanRemovePeriod() const { return m_count > kMinPeriods; }
    // Appends a period of length 0 titled with its number; false when the
    // table is full.
    bool AddPeriod();
    // Drops the last period; the year closes one year after period 0's first
    // day. False when no more may be removed.
    bool RemovePeriod();
    // Moves the start of period k to day (pulled into its bounds: for k = 0
    // not before 1.1.2000, else between the previous period's first day and
    // the next record's first day). Later periods keep their lengths and the
    // last one absorbs the difference; only moving period 0 moves the end of
    // the year. Returns the day stored (an index outside the periods changes
    // nothing).
    int32_t MovePeriodStart(int k, int32_t day);

private:
    // Sets the closing record one 30/360 year after period 0's first day.
    void CloseYear();
    // Lengths of periods 0 to count - 1 from consecutive first days.
    void RecomputeLengths();

    int16_t m_count = 0;
    std::array<CPeriode, kRecords> m_records;
};
