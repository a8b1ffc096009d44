/*
 * Steps through the records of one access while its list may change. Moves and record reads go
 * through Refresh first, which rebuilds a stale list and, when needed, m_positions, the list
 * places whose records still exist. m_position is an index into m_positions, not into the access's
 * list. A shared access knows its cursors and flags them after a change; a private copy does not
 * list its cursor and belongs to it through m_ownCopy.
 */
#include "gralm32/CCursor.h"

#include <algorithm>

#include "gralm32/CAccess.h"
#include "gralm32/CDatabase.h"
#include "gralm32/GralmStatus.h"

CCursor::CCursor(CDatabase* database, int privateCopy)
    : m_database(database)
    , m_privateCopy(privateCopy != 0)
{
}

CCursor::~CCursor()
{
    Leave();
}

void CCursor::Leave()
{
    if (m_access) {
        auto& cursors = m_access->m_cursors;
        // The access holds a plain pointer to this cursor, which must not outlive it. m_ownCopy
        // goes last, since m_access may point to it.
        cursors.erase(std::remove(cursors.begin(), cursors.end(), this), cursors.end());
    }
    m_access = nullptr;
    m_ownCopy.reset();
}

void CCursor::AccessGone(CAccess* access)
{
    if (m_access == access) {
        m_access = nullptr;
        m_ownCopy.release();  // it is being destroyed by its owner
    }
}

int16_t CCursor::UseAccess(int16_t n)
{
    int16_t status = kGralmOk;
    CAccess* stored = m_database->LookupAccess(n, status);
    if (!stored)
        return status;
    if (!m_privateCopy)
        return UseAccess(stored);
    auto copy = std::make_unique<CAccess>(m_database, 1);
    copy->CopyFrom(*stored);
    // Must come before the move: UseAccess calls Leave, which destroys m_ownCopy and would delete
    // the new copy if it were already there.
    UseAccess(copy.get());
    m_ownCopy = std::move(copy);
    return kGralmOk;
}

int16_t CCursor::UseAccess(CAccess* access)
{
    if (access != m_access) {
        Leave();
        m_access = access;
        if (m_access && !m_privateCopy)
            m_access->m_cursors.push_back(this);
    }
    m_refresh = true;
    Refresh();
    return kGralmOk;
}

int16_t CCursor::GetAccess(CAccess*& access) const
{
    access = m_access;
    return m_access ? int16_t(kGralmOk) : int16_t(kGralmNotFound);
}

int16_t CCursor::Refresh()
{
    if (!m_access)
        return kGralmCursorNoAccess;
    if (m_access->m_state != CAccess::kUpToDate)
        m_access->BuildList();
    const int32_t count = m_access->NbOfRecords();
    if (count == 0)
        return kGralmListEmpty;
    // Equal lengths mean that no listed record was missing last time; if one was, the positions
    // are rebuilt at each call.
    if (!m_refresh && m_positions.Length() == count)
        return kGralmOk;
    // Positions over the records that still exist, mapped to list places.
    m_positions.Truncate(0);
    int32_t found = 0;
    // With the record at place 1 of 3 gone, the positions become 0 and 2.
    for (int32_t place = 0; place < count; ++place) {
        if (m_database->HasRecord(m_access->ListAt(place)))
            m_positions.Set(found++, place);
    }
    // Keeps the position, not the record: after an insertion further up, the cursor can stand on
    // another record.
    m_position = std::clamp(m_position, 0, std::max(found - 1, 0));
    m_refresh = false;
    return found == 0 ? int16_t(kGralmListEmpty) : int16_t(kGralmOk);
}

int16_t CCursor::GetCount32(int32_t& count)
{
    count = 0;
    if (!m_access)
        return kGralmCursorNoAccess;
    Refresh();
    count = m_access->NbOfRecords();
    return kGralmOk;
}

int16_t CCursor::GetCount(int16_t& count)
{
    int32_t wide = 0;
    const int16_t status = GetCount32(wide);
    // Cut to 16 bits; lists of more than 32767 records need GetCount32.
    count = int16_t(wide);
    return status;
}

int16_t CCursor::CursorNext()
{
    const int16_t status = Refresh();
    if (status != kGralmOk)
        return status;
    if (m_position >= m_positions.Length() - 1)
        return kGralmCursorAtLast;
    ++m_position;
    return kGralmOk;
}

int16_t CCursor::CursorPrev()
{
    const int16_t status = Refresh();
    if (status != kGralmOk)
        return status;
    if (m_position == 0)
        return kGralmCursorAtFirst;
    --m_position;
    return kGralmOk;
}

int16_t CCursor::GetRecord(CRecord*& record)
{
    const int16_t status = Refresh();
    if (status != kGralmOk)
        return status;
    m_position = std::min(m_position, m_positions.Length() - 1);
    return m_database->GetRecord32(record, m_access->ListAt(m_positions.Get(m_position)));
}

int16_t CCursor::SetCursor32(int32_t n)
{
    const int16_t status = Refresh();
    if (status != kGralmOk)
        return status;
    if (n < 0 || n >= m_positions.Length())
        return kGralmPositionOutside;
    m_position = n;
    return kGralmOk;
}

int16_t CCursor::SetCursor(int16_t n)
{
    return SetCursor32(n);
}

int16_t CCursor::GetCursor32(int32_t& n)
{
    n = 0;
    const int16_t status = Refresh();
    if (status != kGralmOk)
        return status;
    n = m_position;
    return kGralmOk;
}

int16_t CCursor::GetCursor(int16_t& n)
{
    int32_t wide = 0;
    const int16_t status = GetCursor32(wide);
    n = int16_t(wide);
    return status;
}

int16_t CCursor::LastPosition32(int32_t& n) const
{
    if (!m_access)
        return kGralmCursorNoAccess;
    // The place of the last live insertion or removal. It is unknown when that record did not
    // match the access or the list was stale.
    if (!m_access->LastPositionKnown())
        return kGralmNoLastPosition;
    n = m_access->LastPosition();
    return kGralmOk;
}

int16_t CCursor::LastPosition(int16_t& n) const
{
    int32_t wide = 0;
    const int16_t status = LastPosition32(wide);
    n = int16_t(wide);
    return status;
}
