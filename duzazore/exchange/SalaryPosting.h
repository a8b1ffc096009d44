#pragma once
// Posting the salaries of a period through the posting library, and taking
// postings back. A posted salary carries the series number (special field
// 36) and is blocked (special field 34) until its series is undone.
#include <cstdint>
#include <string>

#include "duzazore/exchange/SalaryPostingLines.h"

class CDuzazoreDoc;
class CPostingLibrary;
class CRubrique;

// A posting run: the posting date, the piece number and what is posted.
struct PostingRun {
    int32_t day = 0;
    std::string piece;
    PostingScope scope;
};

// Every line through the library, the lines of multiple entries first,
// then Check: its result (0 = posted, lastNumber then the new series and the
// salaries stamped with it).
int PostSalaries(CDuzazoreDoc& doc, CPostingLibrary& posting, uint32_t& lastNumber, const PostingRun& run);
// The lines of one item sub-field: 0, or the first non-zero result of Write.
int PostRubriqueField(const CDuzazoreDoc& doc, CPostingLibrary& posting,
                      const std::vector<CValueSet*>& employees, CRubrique& item, int subField,
                      const PostingRun& run);
// One line; 0 without a call for a zero amount.
int WritePostingLine(CPostingLibrary& posting, const PostingRun& run, const SalaryPostingLine& line);

// After a successful run: every salary of the scope is blocked, and those
// not posted yet take the series number. Salaries of an earlier series keep
// their number, so that undoing the new series leaves them blocked.
void StampSalaries(CDuzazoreDoc& doc, const PostingScope& scope, uint32_t number);

// The undo after the user confirmed: the library takes the series the user
// picks back, the document keeps the number it leaves, and the salaries of
// later series are freed. With nothing freed and no series left, the user
// may free every salary. Answers the number of salaries freed; the document
// is marked modified only when its number or a salary changed.
int UndoPostings(CDuzazoreDoc& doc);
// Says that no salary was found to take back and lets the user free every
// blocked salary (No is the default); the number freed.
int OfferToFreeAll(CDuzazoreDoc& doc);
// A series was posted or a salary is marked posted: there is something to undo.
bool HasPostings(const CDuzazoreDoc& doc);
// Some salary of the file is marked posted. A new year's file keeps the last
// series' number of the year before without a salary posted.
bool HasPostedSalaries(const CDuzazoreDoc& doc);
