#pragma once
// Status codes answered by the record engine (databases, records, accesses,
// cursors): 0 for success, the others as callers and older files know them.
#include <cstdint>

enum GralmStatus : int16_t {
    kGralmOk = 0,
    kGralmNotFound = 1,  // file not opened, field not defined or absent, no access
    kGralmCursorAtLast = 100,
    kGralmCursorAtFirst = 101,
    kGralmListEmpty = 103,
    kGralmPositionOutside = 104,
    kGralmCursorNoAccess = 105,
    kGralmNoLastPosition = 106,
    kGralmFieldAbsent = 200,
    kGralmNoUserData = 201,
    kGralmDetached = 202,
    kGralmNoFreeAccess = 203,
    kGralmNoSuchAccess = 204,
    kGralmAccessOutOfRange = 205,
    kGralmNoFreeUniqueAccess = 206,
    kGralmDuplicateUnique = 207,
    kGralmOldHeaderUnknown = 208,
    kGralmHeaderStatusZero = 209,
    kGralmUniqueArray = 210,
    kGralmTooManyRecords = 212,
    kGralmTooManyRecordsHigh = 213,
    kGralmDamaged = 214,  // a count, size or offset of the file is impossible
    kGralmCriterionEmpty = 300,
    kGralmKeyEmpty = 301,
    kGralmValueNotFound = 400,
    kGralmNotUnique = 401,
    kGralmIndexBeyondEnd = 403,
    kGralmElementEmpty = 404,
    kGralmTextTooLong = 500,
};

// The code's name, for logs and test failures ("kGralmFieldAbsent (200)").
const char* GralmStatusName(int status);
