/*
 * Sends the salaries of a period to a posting library and records the outcome in two fields per
 * salary: a series number and a block flag. PostSalaries passes the posted fields through
 * PostRubriqueField, BuildFieldLines and WritePostingLine, then calls Check; StampSalaries writes
 * the marks only when Check answers 0. Stamping has to come last, because the line builder skips
 * salaries that already carry a number. UndoPostings runs the other way: the library takes a
 * series back first, the document then copies the number that is left, and FreeAbove clears the
 * salaries above it.
 */
#include "duzazore/exchange/SalaryPosting.h"

#include <limits>

#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CPostingLibrary.h"
#include "platform/UiService.h"

namespace {

constexpr int kAutosaveTicks = 20;
constexpr int kMsgUnlockAll = 42158;
// The number that asks File for the exchange file's last series unchanged.
constexpr uint32_t kReadLastSeries = uint32_t(std::numeric_limits<int32_t>::max());

// Ties the busy cursor to a scope, so it is switched off even when a call throws. Copying is
// deleted because the copy's destructor would switch the cursor off too early.
class BusyCursor {
public:
    BusyCursor() { platform::Ui().SetBusyCursor(true); }
    ~BusyCursor() { platform::Ui().SetBusyCursor(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

Fract64 Special(const CValueSet& set, int special, int period)
{
    Fract64 value;
    set.GetValue(value, rub::SpecialFieldId(special), period, 0);
    return value;
}

// Stores 0, which IsSalaryPosted and HasPostedSalaries read as not posted, so a freed salary can
// enter a later run.
void Free(CValueSet& employee, int period)
{
    employee.SetValue(Fract64(0), rub::SpecialFieldId(rub::kSpecialPosted), period, 0);
    employee.SetValue(Fract64(0), rub::SpecialFieldId(rub::kSpecialSalaryLock), period, 0);
}

// Frees the salaries whose field is above the limit; how many were freed.
int FreeAbove(CDuzazoreDoc& doc, int special, const Fract64& limit)
{
    int freed = 0;
    for (CValueSet* employee : DocumentEmployees(doc)) {
        for (int period = 0; period < CPeriodTable::kMaxStoredPeriods; ++period) {
            const Fract64 value = Special(*employee, special, period);
            // Strictly above the limit: with a limit of 7, salaries of series 8 and 9 are freed
            // and those of series 7 stay.
            if (CDataBlock::IsEmpty(value) || !(value > limit))
                continue;
            Free(*employee, period);
            ++freed;
        }
    }
    if (freed > 0) {
        doc.SetModifiedFlag(1);
        doc.ScheduleAutosave(kAutosaveTicks);
    }
    return freed;
}

}  // namespace

int WritePostingLine(CPostingLibrary& posting, const PostingRun& run, const SalaryPostingLine& line)
{
    // Answering 0 counts as success in BuildFieldLines, so a skipped line does not stop the run.
    if (CDataBlock::IsEmpty(line.amount) || line.amount == Fract64(0))
        return 0;
    return posting.Write(run.day, line.debit, line.credit, run.piece, line.label,
                         PostingAmountText(line.amount), line.vat, std::string(), line.analytic, 1,
                         line.employeeNumber, 0, {int16_t(run.scope.period)});
}

int PostRubriqueField(const CDuzazoreDoc& doc, CPostingLibrary& posting,
                      const std::vector<CValueSet*>& employees, CRubrique& item, int subField,
                      const PostingRun& run)
{
    const int mode = item.GetModeCompta(rub::MakeFieldId(item.GetNumero(), subField));
    return BuildFieldLines(
        doc, employees, item, subField, run.scope, mode, PostingRoute::Library,
        [&](const SalaryPostingLine& line) { return WritePostingLine(posting, run, line); });
}

void StampSalaries(CDuzazoreDoc& doc, const PostingScope& scope, uint32_t number)
{
    for (CValueSet* employee : DocumentEmployees(doc)) {
        if (!InPostingScope(*employee, scope))
            continue;
        // A salary stamped 7 keeps its 7 when this run gets number 9; an undo that leaves 8 then
        // frees only the salaries stamped 9.
        if (!IsSalaryPosted(*employee, scope.period))
            employee->SetValue(Fract64(int64_t(number)), rub::SpecialFieldId(rub::kSpecialPosted),
                               scope.period, 0);
        employee->SetValue(Fract64(1), rub::SpecialFieldId(rub::kSpecialSalaryLock), scope.period, 0);
    }
}

int PostSalaries(CDuzazoreDoc& doc, CPostingLibrary& posting, uint32_t& lastNumber, const PostingRun& run)
{
    BusyCursor busy;
    const std::vector<CValueSet*> employees = DocumentEmployees(doc);
    const std::vector<PostedField> fields = PostedFields(doc.GetTable());
    int written = 0;
    // Two passes over the same list: fields with a "..." side first, the others second. After a
    // non-zero result the remaining fields are skipped, but Check is still called and its result
    // is the one returned.
    for (const bool multiple : {true, false}) {
        for (const PostedField& field : fields) {
            if (field.multiple != multiple || written != 0)
                continue;
            written = PostRubriqueField(doc, posting, employees, *field.item, field.subField, run);
        }
    }
    const int result = posting.Check(lastNumber, run.day);
    if (result == 0)
        StampSalaries(doc, run.scope, lastNumber);
    return result;
}

bool HasPostings(const CDuzazoreDoc& doc)
{
    return doc.GetSettings().accountingStamp != 0 || HasPostedSalaries(doc);
}

bool HasPostedSalaries(const CDuzazoreDoc& doc)
{
    for (const CValueSet* employee : DocumentEmployees(doc)) {
        for (int period = 0; period < CPeriodTable::kMaxStoredPeriods; ++period) {
            const Fract64 value = Special(*employee, rub::kSpecialPosted, period);
            if (!CDataBlock::IsEmpty(value) && value > Fract64(0))
                return true;
        }
    }
    return false;
}

int UndoPostings(CDuzazoreDoc& doc)
{
    uint32_t number = kReadLastSeries;
    {
        // The inner block destroys the library object before the document changes and before
        // OfferToFreeAll can ask its question. A non-zero answer from File, or 7 from UndoList,
        // leaves the document untouched.
        const std::unique_ptr<CPostingLibrary> posting = CDocumentContext::Get().postingLibrary();
        if (posting->File(doc.GetPathName(), CPostingLibrary::kPayroll, &number) != 0 ||
            posting->UndoList(number) == 7)
            return 0;
        posting->UndoLast(number);
    }
    if (doc.GetSettings().accountingStamp != number) {
        doc.GetSettings().accountingStamp = number;
        doc.SetModifiedFlag(1);
    }
    const int freed = FreeAbove(doc, rub::kSpecialPosted, Fract64(int64_t(number)));
    // Reaching the offer means the number left is 0 and no salary had a series number above 0, so
    // only block flags can remain.
    if (freed > 0 || number != 0)
        return freed;
    return OfferToFreeAll(doc);
}

int OfferToFreeAll(CDuzazoreDoc& doc)
{
    if (platform::MessageBoxNumber(LangActiveTable(), kMsgUnlockAll, {}, platform::Buttons::YesNo,
                                   platform::Icon::Question, 1) != platform::kYes)
        return 0;
    // Goes by the block flag instead of the series number: StampSalaries sets it to 1, so a limit
    // of 0 catches it, and Free then resets both fields.
    return FreeAbove(doc, rub::kSpecialSalaryLock, Fract64(0));
}
