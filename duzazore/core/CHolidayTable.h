#pragma once
// The public holidays of the document's year, kept in ascending order of
// day. The table has 200 slots, but the file stores the count in one signed
// byte, so at most 127 holidays are ever held: adding one more is refused
// with a message, and nothing already held is touched.
//
// The holiday dialog works on a copy: it adds, removes and edits holidays in
// any order, and on OK sorts the copy by day and copies it back.
#include <array>
#include <cstdint>
#include <string>

#include "duzazore/core/CJourFerie.h"

class CChunkArchive;

class CHolidayTable {
public:
    static constexpr int kSlots = 200;
    static constexpr int kMaxHolidays = 127;

    static constexpr uint32_t kNewHolidayName = 40700;  // "nouveau"
    static constexpr uint32_t kTableFullMessage = 40701;

    int GetCount() const { return m_count; }
    const CJourFerie& Get(int i) const { return m_holidays.at(size_t(i)); }
    CJourFerie& Get(int i) { return m_holidays.at(size_t(i)); }

    // Appends a holiday; false (nothing changed) when the table is full.
    bool Append(const CJourFerie& holiday);
    // The dialog's "Ajouter": a holiday named "nouveau", paid by default, on
    // the day after lastDayUsed, which then becomes that day. Successive new
    // holidays fall on successive days. Returns its index, or -1 after
    // telling the user that the table is full.
    int AddHoliday(int32_t& lastDayUsed);
    // Removes holiday i; later ones move down. False for a bad index.
    bool RemoveHoliday(int i);
    // Ascending days; holidays on the same day keep their order.
    void SortByDay();
    // The index of the n-th holiday (from 0, in table order) whose day lies
    // between from and to inclusive; -1 when there is none.
    int FindInRange(int n, int32_t from, int32_t to) const;

    // The holidays at the start of chunk "SJFR" (both directions); the
    // document transfers the rest of that chunk.
    void Serialize(CChunkArchive& ar);

private:
    int m_count = 0;
    std::array<CJourFerie, kSlots> m_holidays;
};
