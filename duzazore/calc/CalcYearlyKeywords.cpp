/*
 * Evaluates five calculation keywords that need more than one item value: document tables, fund
 * figures, age rules or a walk over the periods. Each evaluator opens a CalcKeywordFrame on the
 * read position, reads its arguments through it, computes only while the frame is evaluating, and
 * hands its result to Finish. In check mode the arguments are still read, so the position moves on
 * and the result stays zero. The walk over periods changes the period in the shared calculation
 * state, and must put it back before it ends.
 */
#include "duzazore/calc/CalcYearlyKeywords.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CCalcTrace.h"
#include "duzazore/calc/CalcKeywordFrame.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/SpecialFields.h"

namespace {

using Arg = CalcKeywordFrame::Arg;

// The exit limit of an employee without exit date.
constexpr int32_t kNoExit = 0x70000000;
// An empty start of employment: beyond every day number.
constexpr int32_t kBeyondEveryDay = INT32_MAX - 1;
constexpr int kWhatMax = 6;

// The number starts empty, so a null value set yields the empty number; callers test for it before
// they turn the value into a day.
Fract64 Special(const CValueSet* set, int n, int period)
{
    Fract64 v = CalcEmptyNumber();
    if (set != nullptr)
        set->GetValue(v, rub::SpecialFieldId(n), period, -1);
    return v;
}

// Converts through CalcArgValue, so item values become integers by the same rule as keyword
// arguments.
int32_t Day(const Fract64& v)
{
    CalcArgValue a = CalcArgValue::Number(kCalcTypeNumber, v);
    return a.Integer32();
}

int32_t Days360Between(int32_t first, int32_t endExclusive)
{
    return DayNumberToDays360(endExclusive) - DayNumberToDays360(first);
}

// The days from first to last, both counted. An exit counts its own day:
// the day after an exit on the 30th of a 31-day month is the 31st, which the
// count reads as the 30th again, so the month would lose a day.
int32_t Days360Through(int32_t first, int32_t last, int32_t exitLimit)
{
    // The one is added to the count, not to the date: from the 1st to an exit on the 30th gives 30
    // + 1 - 1 = 30 days.
    if (last == exitLimit)
        return DayNumberToDays360(last) + 1 - DayNumberToDays360(first);
    // From 1 to 31 January the end is 1 February, so the count is 31 - 1 = 30 days.
    return Days360Between(first, last + 1);
}

// The rest of a call after a structural failure (result 1).
int FailAndSkip(CalcKeywordFrame& frame, const char*& p, int& type, Fract64& number, std::string& text)
{
    // The failure is recorded before the skip, and the skip comes before Finish, so that the
    // caller goes on after the whole call and not inside its arguments.
    frame.Fail(kCalcFailed);
    SkipCalcCallRest(p);
    return frame.Finish(type, number, text, CalcArgValue::Number(kCalcTypeNumber, Fract64(0)));
}

// The item of the reference written as the first argument when it is one of
// the special fields asked for; null otherwise.
const CRubrique* ReadSpecialItem(const char*& p, int special1, int special2, rub::FieldId& fieldId)
{
    const CValueSet* set = CalcState().valueSet;
    const CRubriqueTable* table = set != nullptr ? set->GetTable() : nullptr;
    std::string ref;
    // The reference is read before the table is tested, so the read position is handled alike with
    // and without a table.
    if (!ReadCalcRefToken(p, ref) || table == nullptr)
        return nullptr;
    const CRubrique* item = table->FindByRef(ref, fieldId);
    if (item == nullptr)
        return nullptr;
    const int special = item->GetSpecialNumber();
    return special == special1 || special == special2 ? item : nullptr;
}

// The accumulators of ANNUEL's walk.
struct Annual {
    Fract64 paid{0};        // R
    Fract64 excluded{0};    // X
    Fract64 additional{0};  // B
    // The projected sums stay apart from the counted ones because a later counted period discards
    // them: only the stretch after the last counted period ends up in the result.
    Fract64 projectedPaid{0};
    Fract64 projectedAdditional{0};
    int32_t days = 0;           // D
    int32_t projectedDays = 0;  // E
    int32_t gapStart = 0;       // s, 0 while nothing was counted
    // Amounts and days of the last period that covered at least one day; together they give the
    // daily rate for Project.
    Fract64 lastPaid{0};
    Fract64 lastAdditional{0};
    int32_t lastDays = 0;  // L
    int32_t exitLimit = kNoExit;

    // A counted amount of the period: the days it covers, 0 when unknown.
    int32_t Count(const CValueSet* set, int period, const Fract64& amount)
    {
        // The amount is added before the dates are looked at, so a period without dates still adds
        // to the sum but adds no days.
        paid += amount;
        const Fract64 start = Special(set, rub::kSpecialPeriodStart, period);
        if (start.IsNaN()) {
            // No day lies beyond this value, so Project does nothing until a later period with a
            // start date is counted.
            gapStart = kBeyondEveryDay;
            return 0;
        }
        // Set before the end is tested: if the end is empty, a following projection begins at the
        // start of this period.
        gapStart = Day(start);
        const Fract64 end = Special(set, rub::kSpecialPeriodEnd, period);
        if (end.IsNaN())
            return 0;
        const Fract64 length = Special(set, rub::kSpecialPeriodDays, period);
        // A number of days stored for the period takes precedence over the one worked out from its
        // dates.
        const int32_t n = length.IsNaN() ? Days360Through(Day(start), Day(end), exitLimit) : Day(length);
        days += n;
        gapStart = Day(end) + 1;
        // This period closes the gap before it, so what was projected for that gap is dropped.
        projectedPaid = projectedAdditional = Fract64(0);
        projectedDays = 0;
        // A period of zero days leaves the earlier rate in place, which keeps Project from
        // dividing by zero.
        if (n > 0) {
            lastPaid = amount;
            lastDays = n;
        }
        return n;
    }
    // A period without a counted amount after a counted stretch: its days up
    // to the exit are projected at the last daily rate.
    void Project(int32_t lastDay)
    {
        // Nothing is projected before the first counted period, without a daily rate, or when the
        // exit lies before the gap.
        if (gapStart == 0 || lastDays <= 0 || gapStart > lastDay)
            return;
        const int32_t gap = Days360Through(gapStart, lastDay, exitLimit);
        // With 3000 paid over the last 30 days, a gap of 60 days projects 3000 * 60 / 30 = 6000.
        projectedPaid += lastPaid * Fract64(gap) / Fract64(lastDays);
        projectedAdditional += lastAdditional * Fract64(gap) / Fract64(lastDays);
        projectedDays += gap;
        // The next uncounted period then projects only its own days and not this gap again.
        gapStart = lastDay + 1;
    }
};

// The periods ANNUEL walks for its kind; one in check mode.
std::vector<int> AnnualPeriods(int kind, bool evaluating)
{
    const CCalcState& s = CalcState();
    std::vector<int> periods;
    if (s.document == nullptr)
        return periods;
    const int count = std::min(s.document->GetPeriodCount(), CValueSet::kPeriods);
    int first = 0;
    // Kind 0 walks to the end of the document, so periods after the last period can be projected;
    // kinds 1 and 3 stop at the last period. With 12 periods and a last period of 54, the walk
    // ends at index 11.
    int last = kind == 0 ? count - 1 : std::min(s.lastPeriod, count - 1);
    if (kind == 2)
        first = last = s.period;
    // One pass is enough to check the syntax of the arguments.
    if (!evaluating)
        last = first;
    // Kind 2 with period -1 gives an empty list, since the loop starts at 0 and ends at -1.
    for (int p = std::max(first, 0); p <= last; ++p)
        periods.push_back(p);
    return periods;
}

// The employee's days of the year on the 360-day count (kind 3).
int32_t DaysOfYear(const CValueSet* set, int period, int32_t exitLimit)
{
    const CCalcDocument* doc = CalcState().document;
    int32_t start = doc->GetPeriodFirstDay(0);
    const Fract64 entry = Special(set, rub::kSpecialEntryDate, period);
    if (!entry.IsNaN())
        start = std::max(start, Day(entry));
    // The year ends at the exit if that comes first. With periods from January to December, an
    // entry on 1 July and no exit, the count is 361 - 181 = 180 days.
    const int32_t end = std::min(doc->GetPeriodLastDay(doc->GetPeriodCount() - 1), exitLimit);
    return end < start ? 0 : Days360Through(start, end, exitLimit);
}

// The arguments of AGELIMITE and TOTMOISAVS: the age and an optional flag
// (flag holds its default). True when the call computes.
bool ReadAgeArguments(CalcKeywordFrame& frame, int64_t defaultFlag, CalcArgValue& age, int64_t& flag)
{
    frame.Read(Arg::Number, age);
    CalcArgValue f = CalcArgValue::Number(kCalcTypeNumber, Fract64(defaultFlag));
    // Without a second argument the preset default stays in place.
    if (frame.SeparatorFollows())
        frame.Read(Arg::Number, f);
    flag = f.Integer();
    frame.RequireClose();
    // The arguments have been read by now, so a false result leaves out only the computation.
    return frame.Evaluating() && CalcState().document != nullptr;
}

// Names ANNUEL's argument n (1 to 5) on the trace line, with the period it
// is read for (none for the kind).
void NameAnnualArgument(CalcKeywordFrame& frame, int n, int period)
{
    // Leaves before any label is built, as this runs for each argument of each period.
    if (!CalcTraceState().IsOn())
        return;
    // The escape is a single byte, not UTF-8, and ends before the "t" because that is no
    // hexadecimal digit.
    std::string label = "param\xE8tre " + std::to_string(n);
    const CCalcDocument* doc = CalcState().document;
    if (period >= 0 && doc != nullptr)
        label += "[" + doc->GetPeriodName(period) + "]";
    frame.NameNextValue(std::move(label));
}

}  // namespace

// Reads the kind once, then reads the remaining arguments again for each period from the same
// place in the text. Annual gathers the sums and days, and the kind decides at the end which sums
// are scaled to 360 days.
int EvalAnnuel(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwAnnuel);
    CCalcState& s = CalcState();
    const int evaluated = s.period;
    CalcArgValue a1;
    NameAnnualArgument(frame, 1, -1);
    frame.Read(Arg::Number, a1);
    const int64_t kind = a1.Integer();
    if (kind < 0 || kind > 3)
        return FailAndSkip(frame, p, type, number, text);
    if (!frame.RequireSeparator()) {
        SkipCalcCallRest(p);
        return frame.Finish(type, number, text, CalcArgValue::Number(kCalcTypeNumber, Fract64(0)));
    }
    const CValueSet* set = s.valueSet;
    // Read once for the period being evaluated, before the walk changes the current period.
    // Without an exit date the limit is so high that taking the minimum with a period's end
    // changes nothing.
    const Fract64 exitDate = Special(set, rub::kSpecialExitDate, evaluated);
    const int32_t exitLimit = exitDate.IsNaN() ? kNoExit : Day(exitDate);
    const bool computing = frame.Evaluating() && set != nullptr;
    Annual a;
    a.exitLimit = exitLimit;
    const char* start = p;
    const std::vector<int> periods = AnnualPeriods(int(kind), frame.Evaluating());
    for (const int period : periods) {
        // References inside the arguments take their values from the current period, so it must be
        // set before they are read, and the position must go back to the second argument.
        s.period = period;
        p = start;
        // Periods after the last one or without salary are still parsed, but give no amounts.
        const bool counts =
            frame.Evaluating() && period <= s.lastPeriod && set != nullptr && set->HasSalary(period);
        // Failures count only where the period is read in check mode.
        auto read = [&](int n, CalcArgValue& v) {
            NameAnnualArgument(frame, n, period);
            // A failed or empty amount is treated like a missing one, so the walk goes on with the
            // next period.
            if (counts)
                return frame.Try(Arg::Number, v) == kCalcOk && !v.IsEmptyNumber();
            frame.ReadChecked(Arg::Number, v);
            return false;
        };
        CalcArgValue v;
        int32_t n = 0;
        if (read(2, v))
            n = a.Count(set, period, v.number);
        else if (counts || computing)
            a.Project(std::min(s.document->GetPeriodLastDay(period), exitLimit));
        bool marked = false;
        // The excluded part is taken out of the paid sum, and out of the daily rate if this period
        // set it, so it is neither scaled nor projected.
        if (frame.SeparatorFollows() && read(3, v)) {
            a.excluded += v.number;
            a.paid -= v.number;
            if (n > 0)
                a.lastPaid -= v.number;
        }
        if (frame.SeparatorFollows() && read(4, v)) {
            a.additional += v.number;
            if (n > 0)
                a.lastAdditional = v.number;
            // The fifth argument counts only in a period whose fourth argument gave an amount.
            marked = true;
        }
        // The read comes before the tests of marked and kind, because the position has to pass the
        // argument even when its value is not used.
        if (frame.SeparatorFollows() && read(5, v) && marked && (kind == 0 || kind == 2))
            a.excluded -= v.number;
        if (!frame.RequireClose() || frame.HasError())
            break;
    }
    if (periods.empty()) {
        // No pass has read the arguments, so the position still stands after the first separator
        // and must be moved past the call.
        SkipCalcCallRest(p);
    }
    // Restored on every way out of the loop, so that the rest of the calculation reads its own
    // period again.
    s.period = evaluated;
    Fract64 result(0);
    if (frame.Evaluating() && set != nullptr) {
        a.paid += a.projectedPaid;
        a.additional += a.projectedAdditional;
        int32_t days = a.days + a.projectedDays;
        // Kinds 0 and 2 scale the additional amounts with the paid ones. Kind 1 scales the
        // excluded part too, and kind 3 divides by the days of employment in the year; both leave
        // the additional amounts out.
        if (kind == 0 || kind == 2) {
            a.paid += a.additional;
        } else if (kind == 1) {
            a.paid += a.excluded;
            a.excluded = Fract64(0);
        } else {
            days = DaysOfYear(set, evaluated, exitLimit);
        }
        // No day counted, or no day of employment: a month of 30 days.
        if (days <= 0)
            days = 30;
        // The excluded part is added unscaled: 18000 paid over 180 days with 500 excluded gives
        // 18000 * 360 / 180 + 500 = 36500.
        result = a.paid * Fract64(360) / Fract64(days) + a.excluded;
    }
    return frame.Finish(type, number, text, CalcArgValue::Number(kCalcTypeNumber, result));
}

// Takes the table number from the tariff item for the current period; the second argument then
// selects a flag of the table, a tariff lookup or the table's amount.
int EvalImpot(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwImpot);
    const CCalcState& s = CalcState();
    rub::FieldId fieldId = 0;
    // Only one special field is accepted here, so its number is passed twice.
    const CRubrique* item = ReadSpecialItem(p, rub::kSpecialTaxTable, rub::kSpecialTaxTable, fieldId);
    if (item == nullptr || !frame.SeparatorFollows())
        return FailAndSkip(frame, p, type, number, text);
    Fract64 tariff = CalcEmptyNumber();
    if (s.valueSet != nullptr)
        s.valueSet->GetValue(tariff, fieldId, s.period, -1);
    // The name is asked for with this number as it stands, while the lookups below take it plus
    // one.
    const int table = Day(tariff);
    if (s.document != nullptr && CalcTraceState().IsOn())
        frame.TraceLabel(s.document->GetTaxTableName(table));
    CalcArgValue what;
    frame.Read(Arg::Number, what);
    const int64_t w = what.Integer();
    // An error already recorded is kept and not replaced by the general failure.
    if (!frame.HasError() && (w < 0 || w > kWhatMax))
        frame.Fail(kCalcFailed);
    CalcArgValue amount = what;
    if (frame.SeparatorFollows())
        frame.Read(Arg::Number, amount);
    frame.RequireClose();
    Fract64 result(0);
    if (frame.Evaluating() && s.document != nullptr) {
        const int32_t kind = s.document->GetImpotTableKind(table + 1);
        // Yields one flag as 0 or 1: for a kind of 40, bits 3 and 5 give 1 and the others 0.
        auto bit = [kind](int b) { return Fract64((kind >> b) & 1); };
        switch (w) {
        case 0:
            result = bit(5);
            break;
        case 1: {
            const Fract64 sex = Special(s.valueSet, rub::kSpecialSex, s.period);
            // An empty sex is looked up as not women.
            const bool women = !sex.IsNaN() && Fract64(0) < sex;
            const Fract64 a = amount.IsEmptyNumber() ? Fract64(0) : amount.number;
            result = s.document->LookupImpotTariff(table + 1, a, women);
            break;
        }
        case 2:
            // The flag is inverted: the result is 1 when bit 2 is clear.
            result = Fract64(1) - bit(2);
            break;
        case 3:
            result = bit(3);
            break;
        case 4:
            result = bit(4);
            break;
        case 5:
            result = bit(6);
            break;
        default:
            result = s.document->GetImpotTableAmount(table + 1);
            break;
        }
    }
    return frame.Finish(type, number, text, CalcArgValue::Number(kCalcTypeNumber, result));
}

int EvalAssurance(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwAssurance);
    const CCalcState& s = CalcState();
    rub::FieldId fieldId = 0;
    // Either of two special fields may name the fund; the item found is handed on to the document,
    // which works out the figure.
    const CRubrique* item = ReadSpecialItem(p, rub::kSpecialFundLpp, rub::kSpecialFundSickness, fieldId);
    if (item == nullptr || !frame.SeparatorFollows())
        return FailAndSkip(frame, p, type, number, text);
    CalcArgValue what;
    frame.Read(Arg::Number, what);
    if (CalcTraceState().IsOn() && s.valueSet != nullptr) {
        std::string fund;
        s.valueSet->GetText(fund, fieldId, s.period, 0);
        frame.TraceLabel(fund);
    }
    // Without a third argument the document receives an empty number and prorata stays on.
    CalcArgValue x = CalcArgValue::Empty(kCalcTypeNumber);
    bool prorata = true;
    if (frame.SeparatorFollows()) {
        frame.Read(Arg::Number, x);
        // An x of 0 keeps prorata on, an x of 1 turns it off; x itself is passed on as well.
        prorata = x.Integer() < 1;
    }
    frame.RequireClose();
    Fract64 result(0);
    if (frame.Evaluating() && s.document != nullptr)
        result =
            s.document->GetInsuranceValue(s.valueSet, *item, what.Integer32(), s.period, prorata, x.number);
    return frame.Finish(type, number, text, CalcArgValue::Number(kCalcTypeNumber, result));
}

int EvalAgeLimite(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwAgeLimite);
    const CCalcState& s = CalcState();
    CalcArgValue age;
    int64_t flag = 0;
    Fract64 result(0);
    if (ReadAgeArguments(frame, 0, age, flag))
        result = s.document->GetAgeLimitFactor(s.valueSet, age.Integer32(), s.period, flag > 0);
    return frame.Finish(type, number, text, CalcArgValue::Number(kCalcTypeNumber, result));
}

int EvalTotMoisAvs(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwTotMoisAvs);
    const CCalcState& s = CalcState();
    CalcArgValue age;
    int64_t all = 1;
    Fract64 result(0);
    if (ReadAgeArguments(frame, 1, age, all))
        result = Fract64(s.document->CountAvsMonths(s.valueSet, age.Integer32(), s.period, all != 0));
    return frame.Finish(type, number, text, CalcArgValue::Number(kCalcTypeNumber, result));
}
