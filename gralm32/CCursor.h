#pragma once
// Walks the record list of one access: a position in the list, moves forward
// and back, and private copies of the record at the position.
#include <cstdint>
#include <memory>

#include "gralm32/CRecordNumberList.h"

class CAccess;
class CDatabase;
class CRecord;

class CCursor {
public:
    CCursor(CDatabase* database, int privateCopy);
    ~CCursor();
    CCursor(const CCursor&) = delete;
    CCursor& operator=(const CCursor&) = delete;

    int16_t UseAccess(int16_t n);
    int16_t UseAccess(CAccess* access);
    int16_t GetAccess(CAccess*& access) const;
    int16_t GetCount32(int32_t& count);
    int16_t GetCount(int16_t& count);
    int16_t CursorNext();
    int16_t CursorPrev();
    // A private writable copy of the record at the position, given back with
    // the database's TrashRecord.
    int16_t GetRecord(CRecord*& record);
    int16_t SetCursor32(int32_t n);
    int16_t SetCursor(int16_t n);
    int16_t GetCursor32(int32_t& n);
    int16_t GetCursor(int16_t& n);
    int16_t LastPosition32(int32_t& n) const;
    int16_t LastPosition(int16_t& n) const;

private:
    friend class CAccess;
    void SetRefresh() { m_refresh = true; }
    void AccessGone(CAccess* access);
    int16_t Refresh();
    void Leave();

    CAccess* m_access = nullptr;
    std::unique_ptr<CAccess> m_ownCopy;
    CDatabase* m_database;
    int32_t m_position = 0;
    CRecordNumberList m_positions;
    bool m_refresh = true;
    bool m_privateCopy;
};
