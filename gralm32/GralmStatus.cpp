/*
 * Translates a status number into a constant text with the enumerator's name and value, through
 * one switch with a case per enumerator.
 */
#include "gralm32/GralmStatus.h"

// The result points to a string literal: it is never null, stays valid for the whole run and must
// not be freed.
const char* GralmStatusName(int status)
{
    // status is a plain int, so compilers do not warn about an enumerator without a case; a new
    // code needs its own case or it is reported as unknown. The numbers in the texts are typed by
    // hand and must change with the enum.
    switch (status) {
    case kGralmOk:
        return "kGralmOk (0)";
    case kGralmNotFound:
        return "kGralmNotFound (1)";
    case kGralmCursorAtLast:
        return "kGralmCursorAtLast (100)";
    case kGralmCursorAtFirst:
        return "kGralmCursorAtFirst (101)";
    case kGralmListEmpty:
        return "kGralmListEmpty (103)";
    case kGralmPositionOutside:
        return "kGralmPositionOutside (104)";
    case kGralmCursorNoAccess:
        return "kGralmCursorNoAccess (105)";
    case kGralmNoLastPosition:
        return "kGralmNoLastPosition (106)";
    case kGralmFieldAbsent:
        return "kGralmFieldAbsent (200)";
    case kGralmNoUserData:
        return "kGralmNoUserData (201)";
    case kGralmDetached:
        return "kGralmDetached (202)";
    case kGralmNoFreeAccess:
        return "kGralmNoFreeAccess (203)";
    case kGralmNoSuchAccess:
        return "kGralmNoSuchAccess (204)";
    case kGralmAccessOutOfRange:
        return "kGralmAccessOutOfRange (205)";
    case kGralmNoFreeUniqueAccess:
        return "kGralmNoFreeUniqueAccess (206)";
    case kGralmDuplicateUnique:
        return "kGralmDuplicateUnique (207)";
    case kGralmOldHeaderUnknown:
        return "kGralmOldHeaderUnknown (208)";
    case kGralmHeaderStatusZero:
        return "kGralmHeaderStatusZero (209)";
    case kGralmUniqueArray:
        return "kGralmUniqueArray (210)";
    case kGralmTooManyRecords:
        return "kGralmTooManyRecords (212)";
    case kGralmTooManyRecordsHigh:
        return "kGralmTooManyRecordsHigh (213)";
    case kGralmDamaged:
        return "kGralmDamaged (214)";
    case kGralmCriterionEmpty:
        return "kGralmCriterionEmpty (300)";
    case kGralmKeyEmpty:
        return "kGralmKeyEmpty (301)";
    case kGralmValueNotFound:
        return "kGralmValueNotFound (400)";
    case kGralmNotUnique:
        return "kGralmNotUnique (401)";
    case kGralmIndexBeyondEnd:
        return "kGralmIndexBeyondEnd (403)";
    case kGralmElementEmpty:
        return "kGralmElementEmpty (404)";
    case kGralmTextTooLong:
        return "kGralmTextTooLong (500)";
    // Reached by numbers no enumerator has, such as the gaps 102, 211 and 402. The text leaves out
    // the number, so a caller who needs it must print it too.
    default:
        return "unknown status";
    }
}
