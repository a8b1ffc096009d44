#pragma once
// The walk over the records of an older document's database: every record
// the access selects, in its order, each trashed after its visit.
#include "gralm32/CAccess.h"
#include "gralm32/CCursor.h"
#include "gralm32/CDatabase.h"
#include "gralm32/CRecord.h"
#include "gralm32/GralmStatus.h"

template <typename Visit> void ForEachOldRecord(CDatabase& db, CAccess& access, Visit visit)
{
    CCursor cursor(&db, 0);
    cursor.UseAccess(&access);
    int32_t count = 0;
    if (cursor.GetCount32(count) != kGralmOk || count == 0)
        return;
    do {
        CRecord* record = nullptr;
        if (cursor.GetRecord(record) != kGralmOk)
            break;
        visit(*record);
        db.TrashRecord(record);
    } while (cursor.CursorNext() == kGralmOk);
}
