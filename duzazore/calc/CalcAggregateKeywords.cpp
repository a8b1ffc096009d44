/*
 * Evaluates the calculation keywords that combine many values into one. Each evaluator opens a
 * CalcKeywordFrame just after the opening parenthesis, reads its arguments through it and hands
 * the result to Finish. The walks over periods and employees have no list of values: they move p
 * back to the first argument and read the same text again with another period, value set or
 * employee in the shared CalcState. WalkRestore and FilterRestore put that context back on return.
 * CUMUL works the other way: it first selects items of the rubrique table, then sums one field of
 * each, and the selection can be reused by later calls through CCumulSelections.
 */
#include "duzazore/calc/CalcAggregateKeywords.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CCalcTrace.h"
#include "duzazore/calc/CCumulSelections.h"
#include "duzazore/calc/CalcFilter.h"
#include "duzazore/calc/CalcKeywordFrame.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/CPeriode.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"

namespace {

using Arg = CalcKeywordFrame::Arg;

// A call naming more references than this is refused by ReadCumulOptions, not cut short.
constexpr size_t kMaxLeftOut = 100;
// Lets any period that has a month bit through the quarter test when the call is only checked.
constexpr uint32_t kAllMonths = ~uint32_t(0);

// Null when no value set is current; EvalSiRubSoumise tests for that before it looks up a
// reference.
const CRubriqueTable* EvaluatedTable()
{
    const CValueSet* set = CalcState().valueSet;
    return set != nullptr ? set->GetTable() : nullptr;
}

const CalcReasonList* ReasonCodes()
{
    const CCalcDocument* doc = CalcState().document;
    return doc != nullptr ? doc->GetReasonCodes() : nullptr;
}

// The filter at p in words, on the call's trace line.
void TraceFilter(CalcKeywordFrame& frame, const char* p)
{
    if (!CalcTraceState().IsOn())
        return;
    // The filter is put into words from a copy with its own position, so p still stands at the
    // filter when ParseCalcFilter reads it.
    const std::string tokens(p);
    size_t pos = 0;
    std::string words;
    DecompileCalcFilter(ReasonCodes(), EvaluatedTable(), tokens, pos, words);
    frame.TraceLabel(words);
}

// Reads the call's filter; a malformed one fails the call, which is then read
// to its end.
bool ReadFilter(CalcKeywordFrame& frame, const char*& p, std::string& inclusions, std::string& exclusions,
                int& mode)
{
    // Traced before parsing, so a malformed filter shows on the trace line too.
    TraceFilter(frame, p);
    // Zero is the success value here.
    if (ParseCalcFilter(EvaluatedTable(), p, inclusions, exclusions, mode) == 0)
        return true;
    frame.Fail(kCalcFailed);
    SkipCalcCallRest(p);
    return false;
}

// The rest of a call after a structural failure.
int FailAndSkip(CalcKeywordFrame& frame, const char*& p, int& type, Fract64& number, std::string& text,
                const CalcArgValue& result)
{
    // The caller's prepared result still goes through Finish, so a broken call ends on the same
    // path as a good one.
    frame.Fail(kCalcFailed);
    SkipCalcCallRest(p);
    return frame.Finish(type, number, text, result);
}

// The arguments of a walk over no employee or period: read once without
// computing anything, so that the position ends after the call.
void ReadArgumentsSkipped(CalcKeywordFrame& frame)
{
    // Skip mode makes the single pass below move over the text only. Without that pass p would
    // stay before the arguments, because the caller's loop body never runs.
    CalcState().mode = kCalcSkip;
    CalcArgValue ignored;
    do
        frame.Try(Arg::Any, ignored);
    while (frame.SeparatorFollows());
    frame.RequireClose();
}

// One argument of a walk: in evaluate mode a failure leaves it out, in the
// other modes it is recorded. True when the value may be used.
bool ReadWalkArgument(CalcKeywordFrame& frame, Arg kind, CalcArgValue& value)
{
    // Outside evaluate mode the answer is false even after a good read, so callers add nothing.
    // The value is still passed to Read, and EvalSubmitted looks at its type.
    if (!frame.Evaluating()) {
        frame.Read(kind, value);
        return false;
    }
    return frame.Try(kind, value) == kCalcOk;
}

// A contribution of CUMUL on its own trace line.
void TraceContribution(const CRubrique& item, rub::FieldId fieldId, const Fract64& value)
{
    const CCalcState& s = CalcState();
    if (!CalcTraceState().IsOn() || s.mode != kCalcEvaluate)
        return;
    // Without a document or with a negative period the line is written with an empty period name.
    const std::string periodName =
        s.document != nullptr && s.period >= 0 ? s.document->GetPeriodName(s.period) : std::string();
    CCalcTrace line;
    line.AddReference(item.GetName(rub::FieldId(uint32_t(fieldId) | rub::kNameWithPrefix)), periodName,
                      kCalcTypeNumber, value, std::string());
}

// What CUMUL's options ask.
struct CumulOptions {
    // Cut to kCalcIdentLength when read, and compared with GetIdent in SelectCumul.
    std::vector<std::string> leftOut;  // identifiers
    // Set by option 1.
    bool occasionalOnly = false;
    // Set by option 2: the result is then 1 or 0 in place of the sum.
    bool presence = false;
    // Set by options 11 to 15; when several are given the last one holds.
    int subField = rub::kValeur;
};

// The options after the filter; false on a bad one.
bool ReadCumulOptions(CalcKeywordFrame& frame, const char*& p, CumulOptions& options)
{
    // References must come before the numbers: "filter; reference; 1" is accepted, "filter; 1;
    // reference" is refused.
    bool numberSeen = false;
    while (frame.SeparatorFollows()) {
        std::string ref;
        if (ReadCalcRefToken(p, ref)) {
            if (numberSeen || options.leftOut.size() >= kMaxLeftOut)
                return false;
            options.leftOut.push_back(ref.substr(0, kCalcIdentLength));
            continue;
        }
        SkipCalcBlanks(p);
        int n = 0;
        const char* start = p;
        // Six digits at most keep n below 1000000, so it cannot overflow. For "12" it becomes 1,
        // then 1 * 10 + 2.
        for (; *p >= '0' && *p <= '9' && p - start < 6; ++p)
            n = n * 10 + (*p - '0');
        numberSeen = true;
        // An option without any digit becomes -1 and is refused by the default case like an
        // unknown number.
        switch (p == start ? -1 : n) {
        case 1:
            options.occasionalOnly = true;
            break;
        case 2:
            options.presence = true;
            break;
        case 11:
            options.subField = rub::kValeur;
            break;
        case 12:
            options.subField = rub::kQuantite;
            break;
        case 13:
            options.subField = rub::kDeterminant;
            break;
        case 14:
            options.subField = rub::kEQuantite;
            break;
        case 15:
            options.subField = rub::kEValeur;
            break;
        default:
            return false;
        }
    }
    return true;
}

// The field CUMUL takes of an item, 0 when the item is not taken; negate is
// set for the value of a "Négatif" allowance.
rub::FieldId CumulField(const CRubrique& item, const std::string& inclusions, const std::string& exclusions,
                        int mode, const CumulOptions& options, bool& negate)
{
    // Set before the first return, so an item that is not taken never leaves a sign from an
    // earlier one.
    negate = false;
    const bool occasional = (item.GetModes2() & rub::kMode2Occasionnel) != 0;
    if (options.occasionalOnly && !occasional)
        return 0;
    // The two deduction modes look at the genre only. Inclusions, exclusions and the sub-field
    // option play no part; the mode alone chooses between kValeur and kEValeur.
    if (mode == kCalcFilterDeductions || mode == kCalcFilterEmployerDeductions) {
        if (item.GetGenre() != rub::kDeduction)
            return 0;
        return rub::MakeFieldId(item.GetNumero(),
                                mode == kCalcFilterDeductions ? rub::kValeur : rub::kEValeur);
    }
    // A '-' in either string admits deductions beside the allowances; they must still pass the
    // filter below.
    const bool withDeductions =
        inclusions.find('-') != std::string::npos || exclusions.find('-') != std::string::npos;
    const int genre = item.GetGenre();
    if (genre != rub::kIndemnite && !(withDeductions && genre == rub::kDeduction))
        return 0;
    // Separators are passed over, as are items without kModeValeurUsed.
    if ((item.GetModes() & rub::kModeSeparateur) != 0 || (item.GetModes() & rub::kModeValeurUsed) == 0)
        return 0;
    if (!MatchCalcFilter(item.GetDeterminantFor(-1), item.GetCertificatPoint(), item.GetRaison(),
                         ReasonCodes(), inclusions, exclusions, mode))
        return 0;
    // The sign turns only for kValeur. The other sub-fields of such an item are added as they are
    // stored.
    negate = options.subField == rub::kValeur && (item.GetModes2() & rub::kMode2Negatif) != 0;
    return rub::MakeFieldId(item.GetNumero(), options.subField);
}

// The items a CUMUL takes, in the table's order.
CCumulSelections::Selection SelectCumul(const CRubriqueTable* table, const std::string& inclusions,
                                        const std::string& exclusions, int mode, const CumulOptions& options)
{
    CCumulSelections::Selection selection;
    for (const CRubrique* item = CRubriqueTable::GetFirst(table); item; item = item->GetNext()) {
        // Compared by identifier, so a reference leaves out its item whichever sub-field it named.
        if (std::find(options.leftOut.begin(), options.leftOut.end(), item->GetIdent()) !=
            options.leftOut.end())
            continue;
        bool negate = false;
        const rub::FieldId fieldId = CumulField(*item, inclusions, exclusions, mode, options, negate);
        // The sign is stored with the item, so SumCumul need not run the tests again.
        if (fieldId != 0)
            selection.push_back({item, fieldId, negate});
    }
    return selection;
}

// What a CUMUL takes of the evaluated table, kept for the next calls while
// the selections are kept.
const CCumulSelections::Selection& CumulSelection(const std::string& inclusions,
                                                  const std::string& exclusions, int mode,
                                                  const CumulOptions& options,
                                                  CCumulSelections::Selection& own)
{
    const CRubriqueTable* table = EvaluatedTable();
    CCumulSelections& kept = CCumulSelections::Instance();
    // Without keeping, the list goes into the caller's own object, since a reference to a local
    // one would dangle after the return.
    if (!kept.IsKept())
        return own = SelectCumul(table, inclusions, exclusions, mode, options);
    // Built in place: the key is made at every call.
    static std::string key;
    // The string is static and still holds the key of the previous call.
    key.clear();
    // The key must hold everything SelectCumul depends on. The presence option is not in it,
    // because it changes only how SumCumul adds up. An option that changes which items are taken
    // has to be added here, or two different calls would share one list.
    const int32_t numbers[] = {mode, options.subField, options.occasionalOnly ? 1 : 0};
    // The table is known by its address, and the kept lists hold pointers to its items, so a kept
    // list is right only while that table and its items stay as they were.
    key.append(reinterpret_cast<const char*>(&table), sizeof table);
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    // The line breaks keep the two strings apart: inclusions AB with no exclusions must not give
    // the same key as inclusions A with exclusions B.
    key.append(inclusions).append(1, '\n').append(exclusions).append(1, '\n');
    // The order counts: the same references written in another order make a second key with an
    // equal list.
    for (const std::string& ident : options.leftOut)
        key.append(ident).append(1, '|');
    if (const CCumulSelections::Selection* known = kept.Find(key))
        return *known;
    return kept.Remember(key, SelectCumul(table, inclusions, exclusions, mode, options));
}

Fract64 SumCumul(const std::string& inclusions, const std::string& exclusions, int mode,
                 const CumulOptions& options)
{
    const CCalcState& s = CalcState();
    Fract64 sum(0);
    if (s.valueSet == nullptr)
        return sum;
    // Declared outside the loop because the selection walked may be this very object.
    CCumulSelections::Selection own;
    for (const CCumulSelections::Taken& taken : CumulSelection(inclusions, exclusions, mode, options, own)) {
        Fract64 value;
        s.valueSet->GetValue(value, taken.fieldId, s.period, -1);
        // An item whose value is NaN is neither added, traced nor counted as present.
        if (value.IsNaN())
            continue;
        // Turned before the trace, so the line shows what is really added: a stored 50 appears and
        // counts as -50.
        if (taken.negate)
            value = -value;
        sum += value;
        TraceContribution(*taken.item, taken.fieldId, value);
        // The first non-zero value settles a presence test, so later items are not read or traced.
        // Values 0, 0 and 7 give 1 at the third item; 50 and -50 also give 1, although their sum
        // is 0.
        if (options.presence && !(value == Fract64(0)))
            return Fract64(1);
    }
    return options.presence ? Fract64(0) : sum;
}

// The allowance filter of SISOUMIS and SINONSOUMIS, given back on return.
class FilterRestore {
public:
    // The strings are copied because EvalSubmitted appends to the originals in the context.
    FilterRestore()
        : m_inclusions(CalcState().filterInclusions)
        , m_exclusions(CalcState().filterExclusions)
        , m_mode(CalcState().filterMode)
    {
    }
    // Being a destructor, it also covers the early return after a malformed filter.
    ~FilterRestore()
    {
        CCalcState& s = CalcState();
        s.filterInclusions = m_inclusions;
        s.filterExclusions = m_exclusions;
        s.filterMode = m_mode;
    }
    // A copy would write the saved filter back a second time, at some later moment.
    FilterRestore(const FilterRestore&) = delete;
    FilterRestore& operator=(const FilterRestore&) = delete;

private:
    std::string m_inclusions;
    std::string m_exclusions;
    int m_mode;
};

// The owner, period and field under computation, given back on return.
class WalkRestore {
public:
    // One class serves walks that change different parts of the context: EvalPeriodTotal only the
    // period, EvalTotEmployes the value set and employee, EvalTotPrecedent the value set, period
    // and field.
    WalkRestore()
        : m_set(CalcState().valueSet)
        , m_employee(CalcState().employee)
        , m_period(CalcState().period)
        , m_field(CalcState().fieldUnderComputation)
        , m_carryBack(CalcState().carryBack)
    {
    }
    // Runs after the return expression has been evaluated, so Finish still sees the context of the
    // last pass.
    ~WalkRestore()
    {
        CCalcState& s = CalcState();
        s.valueSet = m_set;
        s.employee = m_employee;
        s.period = m_period;
        s.fieldUnderComputation = m_field;
        s.carryBack = m_carryBack;
    }
    WalkRestore(const WalkRestore&) = delete;
    WalkRestore& operator=(const WalkRestore&) = delete;

private:
    CValueSet* m_set;
    int m_employee;
    int m_period;
    rub::FieldId m_field;
    int m_carryBack;
};

int EvalSubmitted(const char*& p, int code, bool subject, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, code);
    const FilterRestore restore;
    CCalcState& s = CalcState();
    std::string inclusions;
    std::string exclusions;
    int mode = kCalcFilterAll;
    if (!ReadFilter(frame, p, inclusions, exclusions, mode))
        return frame.Finish(type, number, text, CalcArgValue::Number(kCalcTypeNumber, Fract64(0)));
    if (subject) {
        // Appended, not assigned: inside another SISOUMIS the arguments are read under both
        // filters joined together.
        s.filterInclusions += inclusions;
        s.filterExclusions += exclusions;
    } else {
        // "Not subject" is reached by exchanging the two sides and turning the mode round, since
        // "not (A and B)" is "not A or not B". Inclusions AB under mode 1 thus become exclusions
        // AB under mode 0.
        s.filterInclusions += exclusions;
        s.filterExclusions += inclusions;
        mode = mode == 0 ? 1 : 0;
    }
    // The joined strings share one mode, so that of the innermost call holds while its arguments
    // are read.
    s.filterMode = mode != 0 ? kFilterAll : kFilterAny;
    frame.RequireSeparator();
    CalcArgValue result = CalcArgValue::Number(kCalcTypeNumber, Fract64(0));
    Fract64 sum(0);
    do {
        CalcArgValue x;
        // An empty or failed argument adds nothing, and the loop goes on to the next.
        if (ReadWalkArgument(frame, Arg::Number, x) && !x.IsEmptyNumber())
            sum += x.number;
        // The last argument decides the result type; one without a type makes it a plain number.
        result.type = x.type == kCalcTypeNone ? int(kCalcTypeNumber) : x.type;
    } while (frame.SeparatorFollows());
    frame.RequireClose();
    result.number = sum;
    return frame.Finish(type, number, text, result);
}

// Whether the allowance is determinant for the filter's bases.
bool IsSubject(const CRubrique& item, const std::string& inclusions, const std::string& exclusions, int mode)
{
    // Both halves must hold: the inclusion test succeeds and the exclusion test, asked with its
    // flags turned round, does not.
    if (mode == kCalcFilterAll)
        return item.IsDeterminantFor(inclusions, true, true) &&
               !item.IsDeterminantFor(exclusions, false, false);
    if (mode == kCalcFilterAny)
        return item.IsDeterminantFor(inclusions, false, true) &&
               !item.IsDeterminantFor(exclusions, true, false);
    // The deduction modes end here, so SIRUBSOUMISE gives 0 for them.
    return false;
}

// The periods TOTANNEE or TOTTRIMESTRE walks, in order.
std::vector<int> PeriodsWalked(bool quarter)
{
    const CCalcState& s = CalcState();
    std::vector<int> periods;
    if (s.document == nullptr)
        return periods;
    const bool evaluating = s.mode == kCalcEvaluate;
    // Outside evaluate mode one period is enough to read the arguments once; a document without
    // periods still gives none.
    int count = evaluating ? s.document->GetPeriodCount() : std::min(1, s.document->GetPeriodCount());
    // The last period is included: lastPeriod 4 walks the indexes 0 to 4. The quarter is bounded
    // by its months instead.
    if (!quarter)
        count = std::min(count, s.lastPeriod + 1);
    const uint32_t months = evaluating ? s.document->GetQuarterMonthMask() : kAllMonths;
    for (int p = 0; p < count; ++p) {
        const CPeriode* periode = s.document->GetPeriode(p);
        // The year takes an index even without a CPeriode, while the quarter needs one whose bit
        // is in the mask: mask 7 takes monthBit 4 and drops monthBit 8.
        if (!quarter || (periode != nullptr && (uint32_t(periode->monthBit) & months) != 0))
            periods.push_back(p);
    }
    return periods;
}

int EvalPeriodTotal(const char*& p, int code, bool quarter, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, code);
    const WalkRestore restore;
    CCalcState& s = CalcState();
    const std::vector<int> periods = PeriodsWalked(quarter);
    // Bit n stands for the period with index n.
    const uint64_t selected = s.document != nullptr ? s.document->GetSelectedPeriods() : 0;
    Fract64 sum(0);
    const char* start = p;
    if (periods.empty())
        ReadArgumentsSkipped(frame);
    for (const int period : periods) {
        // Set before the arguments are read, because a nested CUMUL, for one, takes its values for
        // s.period.
        s.period = period;
        p = start;
        // The comparison with 64 guards the shift, which is undefined in C++ for a count as large
        // as the width of the type.
        const bool taken = period < 64 && ((selected >> period) & 1) != 0;
        do {
            CalcArgValue x;
            // The read must stand first in the condition. With the selection tested first, the
            // argument of an unselected period would not be read and p would stay before it.
            if (ReadWalkArgument(frame, Arg::Number, x) && !x.IsEmptyNumber() && taken)
                sum += x.number;
        } while (frame.SeparatorFollows());
        // Each complete pass ends after the closing parenthesis, so the last one leaves p where
        // the caller goes on. An error stops the walk at once.
        if (!frame.RequireClose() || frame.HasError())
            break;
    }
    return frame.Finish(type, number, text, CalcArgValue::Number(kCalcTypeNumber, sum));
}

}  // namespace

int EvalCumul(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwCumul);
    // Also the result on the failing paths, so CUMUL keeps its number type there.
    CalcArgValue result = CalcArgValue::Number(kCalcTypeNumber, Fract64(0));
    std::string inclusions;
    std::string exclusions;
    int mode = kCalcFilterAll;
    if (!ReadFilter(frame, p, inclusions, exclusions, mode))
        return frame.Finish(type, number, text, result);
    CumulOptions options;
    if (!ReadCumulOptions(frame, p, options))
        return FailAndSkip(frame, p, type, number, text, result);
    // The sum is made only after the whole call has been read; in the other modes the call is
    // checked and gives 0.
    if (frame.RequireClose() && frame.Evaluating())
        result.number = SumCumul(inclusions, exclusions, mode, options);
    return frame.Finish(type, number, text, result);
}

int EvalSiSoumis(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalSubmitted(p, kKwSiSoumis, true, type, number, text);
}

int EvalSiNonSoumis(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalSubmitted(p, kKwSiNonSoumis, false, type, number, text);
}

int EvalSiRubSoumise(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwSiRubSoumise);
    CalcArgValue result = CalcArgValue::Number(kCalcTypeCount, Fract64(0));
    std::string inclusions;
    std::string exclusions;
    int mode = kCalcFilterAll;
    if (!ReadFilter(frame, p, inclusions, exclusions, mode))
        return frame.Finish(type, number, text, result);
    if (!frame.RequireSeparator()) {
        SkipCalcCallRest(p);
        return frame.Finish(type, number, text, result);
    }
    std::string ref;
    const CRubriqueTable* table = EvaluatedTable();
    rub::FieldId fieldId = 0;
    // The reference is read before the table is tested, so it is read even when there is no table.
    const CRubrique* item =
        ReadCalcRefToken(p, ref) && table != nullptr ? table->FindByRef(ref, fieldId) : nullptr;
    // Only the kValeur of an allowance can be asked for; another genre or sub-field fails the call
    // in every mode.
    if (item == nullptr || item->GetGenre() != rub::kIndemnite || rub::SubFieldOf(fieldId) != rub::kValeur)
        return FailAndSkip(frame, p, type, number, text, result);
    frame.TraceLabel(item->GetName(rub::FieldId(uint32_t(fieldId) | rub::kNameWithPrefix)));
    if (frame.RequireClose() && frame.Evaluating())
        result.number = Fract64(IsSubject(*item, inclusions, exclusions, mode) ? 1 : 0);
    return frame.Finish(type, number, text, result);
}

int EvalPrecedent(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwPrecedent);
    const WalkRestore restore;
    CCalcState& s = CalcState();
    s.fieldUnderComputation = 0;
    s.carryBack = kCarryBackPrevious;
    const char* start = p;
    CalcArgValue x;
    // Runs at most twice. The first pass reads x with kCarryBackPrevious; if x is empty and n is
    // above 0, the second reads it again with kCarryBackNonEmpty. PRECEDENT(x; 1) with x at 5
    // therefore makes one pass, and with x empty two.
    for (;;) {
        frame.Read(Arg::Any, x);
        if (!frame.SeparatorFollows())
            break;
        CalcArgValue n;
        // n is read before the other tests on each pass, so p gets past it. On the second pass the
        // carry-back test fails, which ends the loop.
        const bool again = frame.Read(Arg::Number, n) == kCalcOk && frame.Evaluating() && x.IsEmptyNumber() &&
                           s.carryBack == kCarryBackPrevious && n.Integer() > 0;
        if (!again)
            break;
        s.carryBack = kCarryBackNonEmpty;
        p = start;
    }
    frame.RequireClose();
    // Gives back x itself with its own type, not a number built from it.
    return frame.Finish(type, number, text, x);
}

int EvalTotPrecedent(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwTotPrecedent);
    const WalkRestore restore;
    CCalcState& s = CalcState();
    s.fieldUnderComputation = 0;
    const char* start = p;
    CalcArgValue x;
    CalcArgValue criterion;
    // This first reading is made in the current period. It checks the call and finds the criterion
    // to compare with; its x is not added.
    frame.ReadChecked(Arg::Number, x);
    const bool withCriterion = frame.SeparatorFollows();
    if (withCriterion)
        frame.ReadChecked(Arg::Number, criterion);
    // Copied because the walk reads each earlier period's criterion into the same variable.
    const Fract64 reference = criterion.number;
    const int evaluated = s.period;
    Fract64 sum(0);
    if (frame.RequireClose() && frame.Evaluating()) {
        // The walk moves p about, and may break off halfway, so the end of the call is noted here
        // and given back below.
        const char* end = p;
        int period = evaluated - 1;
        bool walking = true;
        // Goes backwards from the period before the evaluated one. With index 3 it visits 2, 1 and
        // 0, and then, only with a criterion, the backup sets one after another, each from its
        // last period down.
        for (CValueSet* set = s.valueSet; set != nullptr && walking;
             set = withCriterion ? set->GetBackup() : nullptr, period = CValueSet::kPeriods - 1) {
            for (; period >= 0 && walking; --period) {
                // A period without a salary is passed over without reading the arguments.
                if (!set->HasSalary(period))
                    continue;
                s.valueSet = set;
                s.period = period;
                p = start;
                // A failed x is only noted, since the criterion and the closing parenthesis still
                // have to be read.
                const bool xRead = frame.Try(Arg::Number, x) == kCalcOk;
                bool matches = true;
                if (frame.SeparatorFollows()) {
                    // An empty criterion matches nothing, and neither does a NaN reference, so two
                    // empty values do not count as equal.
                    matches = frame.Try(Arg::Number, criterion) == kCalcOk && !criterion.IsEmptyNumber() &&
                              !reference.IsNaN() && criterion.number == reference;
                }
                // A call that does not close ends both loops, and this period is not added.
                walking = frame.RequireClose();
                if (walking && xRead && !x.IsEmptyNumber() && matches)
                    sum += x.number;
            }
        }
        p = end;
    }
    return frame.Finish(type, number, text, CalcArgValue::Number(kCalcTypeCount, sum));
}

int EvalTotEmployes(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwTotEmployes);
    const WalkRestore restore;
    CCalcState& s = CalcState();
    const CCalcDocument* doc = s.document;
    int count = doc != nullptr ? doc->GetEmployeeCount() : 0;
    // One employee is enough to check the arguments when nothing is computed.
    if (!frame.Evaluating())
        count = std::min(count, 1);
    Fract64 sum(0);
    std::string texts;
    bool textResult = false;
    const char* start = p;
    if (count == 0)
        ReadArgumentsSkipped(frame);
    for (int i = 0; i < count; ++i) {
        s.employee = i;
        // The count is above 0 only when there is a document, so doc needs no test here.
        s.valueSet = doc->GetEmployee(i);
        p = start;
        const bool passes = doc->MatchesGroupFilter(s.valueSet, doc->GetGroupFilter()) != 0;
        do {
            CalcArgValue x;
            // In a do loop, continue goes on to the condition, so the separator is still read and
            // p moves to the next argument.
            if (!ReadWalkArgument(frame, Arg::Any, x))
                continue;
            if (x.type != kCalcTypeText && x.type != kCalcTypeList) {
                // The filter is tested only after the argument has been read, so p moves on for an
                // employee whose number is not added.
                if (x.IsEmptyNumber() || !passes)
                    continue;
                sum += x.number;
                // A number beside texts is as wrong as a text beside numbers.
                if (textResult && !(sum == Fract64(0)))
                    frame.Fail(kCalcFailed);
            } else if (!(sum == Fract64(0))) {
                frame.Fail(kCalcFailed);
            } else if (!x.PlainText().empty()) {
                // Empty texts are left out, so no doubled separator appears: "A", "" and "B" give
                // "A;B".
                texts += (texts.empty() ? "" : ";") + x.PlainText();
                textResult = true;
            }
        } while (frame.SeparatorFollows());
        if (!frame.RequireClose() || frame.HasError())
            break;
    }
    // A text result needs at least one text that is not empty; otherwise the sum is given, 0 when
    // nothing was added.
    const CalcArgValue result =
        textResult ? CalcArgValue::Text(texts) : CalcArgValue::Number(kCalcTypeNumber, sum);
    return frame.Finish(type, number, text, result);
}

int EvalTotAnnee(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalPeriodTotal(p, kKwTotAnnee, false, type, number, text);
}

int EvalTotTrimestre(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalPeriodTotal(p, kKwTotTrimestre, true, type, number, text);
}
