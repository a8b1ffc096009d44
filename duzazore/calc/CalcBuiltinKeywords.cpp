/*
 * Evaluates the keywords that convert their own arguments or look something up in the document:
 * numbers, dates, times, periods, holidays, texts, account numbers and list definitions. An
 * evaluator opens a CalcKeywordFrame, reads the arguments in written order, requires the closing
 * parenthesis and passes its result to Finish. Families of keywords share a helper that holds this
 * sequence and receives the computation as a plain function. Conversions are computed in every
 * mode, while values taken from the document go through ComputingDocument and stay empty when it
 * gives null. CalcState is only read here directly, never changed.
 */
#include "duzazore/calc/CalcBuiltinKeywords.h"

#include <algorithm>
#include <cstdint>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CalcKeywordFrame.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/CPeriode.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/core/AccountChecks.h"

namespace {

using Arg = CalcKeywordFrame::Arg;

constexpr int64_t kSecondsPerHour = 3600;
// The tag around the number of a list item.
constexpr char kListTag = char(0xA6);

// The document of the evaluation when the call computes a document value:
// evaluate mode, no error so far, a document present.
const CCalcDocument* ComputingDocument(const CalcKeywordFrame& frame)
{
    // Ask for it only after the arguments and the closing parenthesis have been read, since an
    // error noted later would not be seen.
    return frame.Evaluating() ? CalcState().document : nullptr;
}

// A keyword of one number argument, computed in every mode; an empty
// argument gives the empty value of the result type.
int EvalConversion(const char*& p, int code, int resultType, Fract64 (*convert)(const CalcArgValue&),
                   int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, code);
    CalcArgValue x;
    frame.Read(Arg::Number, x);
    frame.RequireClose();
    // Set up with the result type first, so a failed call and an empty argument still carry the
    // right type.
    CalcArgValue result = CalcArgValue::Empty(resultType);
    // The conversion never sees an empty value or a failed call, so the functions passed in need
    // no test of their own.
    if (!frame.HasError() && !x.IsEmptyNumber())
        result = CalcArgValue::Number(resultType, convert(x));
    return frame.Finish(type, number, text, result);
}

// Year, month and day of a day-number argument.
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
};
Date DateOf(const CalcArgValue& x)
{
    Date d;
    // Callers rule out an empty argument first, as it stands for no day at all.
    DayNumberToDate(x.Integer32(), d.year, d.month, d.day);
    return d;
}

// A keyword without arguments.
int EvalConstant(const char*& p, int code, const CalcArgValue& value, int& type, Fract64& number,
                 std::string& text)
{
    // The value is worked out by the caller beforehand, whatever the mode.
    CalcKeywordFrame frame(p, code);
    frame.RequireClose();
    return frame.Finish(type, number, text, value);
}

// The period index n - 1 of a period number n from 1, limited to an int.
int PeriodIndexOf(const CalcArgValue& n)
{
    // Clamped before the cast, so a huge number becomes INT32_MAX instead of wrapping to some
    // valid index. Number 1 gives 0 and number 0 gives -1; the result is not held within the
    // document's periods, unlike that of LimitedPeriodIndex.
    return int(std::clamp<int64_t>(n.Integer() - 1, INT32_MIN, INT32_MAX));
}

// n limited to the number of periods, minus 1, at least 0.
int LimitedPeriodIndex(const CCalcDocument& doc, const CalcArgValue& n)
{
    // With 12 periods, 5 gives 4, 40 gives 11 and 0 gives 0. The lower limit is applied last, so a
    // document without periods gives 0 and not -1.
    return int(std::max<int64_t>(0, std::min<int64_t>(n.Integer(), doc.GetPeriodCount()) - 1));
}

// DEBUTPERIODE and FINPERIODE.
int EvalPeriodBound(const char*& p, int code, bool last, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, code);
    CalcArgValue n;
    frame.Read(Arg::Number, n);
    frame.RequireClose();
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeDate);
    // Without a document to compute from, the empty date stands.
    if (const CCalcDocument* doc = ComputingDocument(frame)) {
        const int index = PeriodIndexOf(n);
        result = CalcArgValue::Number(
            kCalcTypeDate, Fract64(last ? doc->GetPeriodLastDay(index) : doc->GetPeriodFirstDay(index)));
    }
    return frame.Finish(type, number, text, result);
}

// A date argument of JFERIE: it must evaluate without error to a date; its
// own error code is not kept.
int32_t ReadHolidayBound(CalcKeywordFrame& frame)
{
    CalcArgValue bound;
    // Read as Arg::Any so that the type can be tested here: a plain number is refused even if its
    // value would be a valid day.
    if (frame.Try(Arg::Any, bound) != kCalcOk || bound.type != kCalcTypeDate) {
        frame.Fail(kCalcFailed);
        // EvalJferie takes 0 for a bound that was left out, but the failure just recorded keeps it
        // from computing anything.
        return 0;
    }
    return bound.Integer32();
}

// A text keyword of one text argument and an optional number, computed in
// every mode.
int EvalTextConversion(const char*& p, int code, void (*convert)(std::string&, int64_t), int& type,
                       Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, code);
    CalcArgValue x;
    frame.Read(Arg::Text, x);
    CalcArgValue option;
    if (frame.SeparatorFollows())
        frame.Read(Arg::Number, option);
    frame.RequireClose();
    std::string result = x.PlainText();
    // After an error the text goes to Finish unconverted.
    if (!frame.HasError())
        convert(result, option.Integer());
    return frame.Finish(type, number, text, CalcArgValue::Text(result));
}

bool IsFoldedLetter(char c)
{
    // Folding first lets the plain range A to Z cover accented letters as well.
    const char folded = ToUpperNoAccent(c);
    return folded >= 'A' && folded <= 'Z';
}

// A keyword of one text argument with a computed result.
int EvalAccountCheck(const char*& p, int code, CalcArgValue (*check)(const std::string&), int& type,
                     Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, code);
    CalcArgValue x;
    frame.Read(Arg::Text, x);
    frame.RequireClose();
    // The check chooses the result type itself: a count for ESTCCP and ESTIBAN, a text for
    // FORMATIBAN. After an error it is not called, and an empty count is given.
    const CalcArgValue result = frame.HasError() ? CalcArgValue::Empty(kCalcTypeCount) : check(x.PlainText());
    return frame.Finish(type, number, text, result);
}

}  // namespace

int EvalInt(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalConversion(
        p, kKwInt, kCalcTypeNumber, [](const CalcArgValue& x) { return x.number.Int(); }, type, number, text);
}

int EvalFrac(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    // The part that INT removes, so INT and FRAC of one value add up to it again: 12.75 gives 12
    // and 0.75.
    return EvalConversion(
        p, kKwFrac, kCalcTypeNumber, [](const CalcArgValue& x) { return x.number - x.number.Int(); }, type,
        number, text);
}

int EvalAnnee(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwAnnee);
    CalcArgValue x;
    // Unlike MOIS and JOUR, which take a number, this one insists on the date type. ANNEE of a
    // plain number fails where MOIS would read it as a day number.
    if (frame.Try(Arg::Any, x) != kCalcOk || x.type != kCalcTypeDate)
        frame.Fail(kCalcFailed);
    frame.RequireClose();
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeCount);
    // An empty date is no error and gives an empty count.
    if (!frame.HasError() && !x.IsEmptyNumber())
        result = CalcArgValue::Number(kCalcTypeCount, Fract64(DateOf(x).year));
    return frame.Finish(type, number, text, result);
}

int EvalMois(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    // Goes through EvalConversion, so the argument is read as a number and its type is not tested.
    return EvalConversion(
        p, kKwMois, kCalcTypeCount, [](const CalcArgValue& x) { return Fract64(DateOf(x).month); }, type,
        number, text);
}

int EvalJour(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalConversion(
        p, kKwJour, kCalcTypeCount, [](const CalcArgValue& x) { return Fract64(DateOf(x).day); }, type,
        number, text);
}

int EvalJdls(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalConversion(
        p, kKwJdls, kCalcTypeCount, [](const CalcArgValue& x) { return Fract64(DayOfWeek(x.Integer())); },
        type, number, text);
}

int EvalHeure(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    // The fraction of the hour is kept: 5400 seconds give 1.5, not 1.
    return EvalConversion(
        p, kKwHeure, kCalcTypeCount,
        [](const CalcArgValue& x) { return x.number / Fract64(kSecondsPerHour); }, type, number, text);
}

int EvalMinute(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    // The whole hours are taken off first and the rest keeps its fraction: 5430 % 3600 is 1830,
    // which gives 30.5 minutes.
    return EvalConversion(
        p, kKwMinute, kCalcTypeCount,
        [](const CalcArgValue& x) { return (x.number % Fract64(kSecondsPerHour)) / Fract64(60); }, type,
        number, text);
}

int EvalSeconde(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    // Only what is left after the whole minutes: 5430 gives 30.
    return EvalConversion(
        p, kKwSeconde, kCalcTypeCount, [](const CalcArgValue& x) { return x.number % Fract64(60); }, type,
        number, text);
}

int EvalJours360(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwJours360);
    CalcArgValue a;
    CalcArgValue b;
    frame.Read(Arg::Number, a);
    frame.RequireSeparator();
    frame.Read(Arg::Number, b);
    frame.RequireClose();
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeCount);
    // Both dates are needed; one empty argument makes the result empty without an error.
    if (!frame.HasError() && !a.IsEmptyNumber() && !b.IsEmptyNumber()) {
        // The two dates are put in order first, so exchanging the arguments does not change the
        // result.
        const int32_t first = std::min(a.Integer32(), b.Integer32());
        const int32_t last = std::max(a.Integer32(), b.Integer32());
        // Widened before the subtraction, so the difference cannot overflow 32 bits.
        const int64_t days = int64_t(DayNumberToDays360(last)) - DayNumberToDays360(first);
        result = CalcArgValue::Number(kCalcTypeCount, Fract64(days));
    }
    return frame.Finish(type, number, text, result);
}

int EvalAujourdhui(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    int32_t today = 0;
    GetTodayDayNumber(today);
    // Typed as a date, which ANNEE requires of its argument.
    return EvalConstant(p, kKwAujourdhui, CalcArgValue::Number(kCalcTypeDate, Fract64(today)), type, number,
                        text);
}

int EvalMaintenant(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    int32_t seconds = 0;
    GetTimeOfDaySeconds(seconds);
    // Counted in seconds, the unit that HEURE, MINUTE and SECONDE take apart.
    return EvalConstant(p, kKwMaintenant, CalcArgValue::Number(kCalcTypeTime, Fract64(seconds)), type, number,
                        text);
}

int EvalFinLigne(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwFinLigne);
    // The token after the "(" is taken whatever it is; only ")" is right.
    if (NextCalcToken(p, 0) != kKwClose)
        frame.Fail(kCalcFailed);
    // The line break is passed on after a failure too; the error is in the frame.
    return frame.Finish(type, number, text, CalcArgValue::Text("\n"));
}

int EvalMontantPeriode(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwMontantPeriode);
    CalcArgValue amount;
    frame.Read(Arg::Number, amount);
    frame.RequireClose();
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeNumber);
    if (const CCalcDocument* doc = ComputingDocument(frame)) {
        const CCalcState& s = CalcState();
        // Stays 0 when the period is missing or has length 0, or when there is no value set. The
        // result is then an amount of 0, not an empty value.
        Fract64 days(0);
        const CPeriode* period = doc->GetPeriode(s.period);
        if (period != nullptr && period->length != 0 && s.valueSet != nullptr) {
            s.valueSet->GetValue(days, rub::SpecialFieldId(rub::kSpecialPeriodDays), s.period, -1);
            // A day count that is NaN is taken as 0, so it cannot reach the product.
            if (days.IsNaN())
                days = Fract64(0);
        }
        // An empty amount counts as 0 here, while the conversion keywords would give an empty
        // result.
        const Fract64 a = amount.number.IsNaN() ? Fract64(0) : amount.number;
        // The share of a month of 30 days: 3000 with 20 days gives 60000 / 30 = 2000. Multiplying
        // first keeps a rounded division from being multiplied up.
        result = CalcArgValue::Number(kCalcTypeNumber, a * days / Fract64(30));
    }
    return frame.Finish(type, number, text, result);
}

int EvalDatePeriode(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwDatePeriode);
    CalcArgValue date;
    frame.Read(Arg::Number, date);
    CalcArgValue period;
    const bool periodGiven = frame.SeparatorFollows();
    if (periodGiven)
        frame.Read(Arg::Number, period);
    frame.RequireClose();
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeDate);
    const CCalcDocument* doc = ComputingDocument(frame);
    // An empty date stays empty and is not pulled to a bound of the period.
    if (doc != nullptr && !date.IsEmptyNumber()) {
        const int index = periodGiven ? period.Integer32() : CalcState().period;
        // Moves the date into the period: with days 100 to 130, 90 becomes 100, 115 stays and 140
        // becomes 130. The maximum is there because std::clamp is undefined when its upper bound
        // lies below the lower one; a period whose last day comes before its first then gives the
        // first day.
        const int32_t day = std::clamp(date.Integer32(), doc->GetPeriodFirstDay(index),
                                       std::max(doc->GetPeriodFirstDay(index), doc->GetPeriodLastDay(index)));
        result = CalcArgValue::Number(kCalcTypeDate, Fract64(day));
    }
    return frame.Finish(type, number, text, result);
}

int EvalDebutPeriode(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalPeriodBound(p, kKwDebutPeriode, false, type, number, text);
}

int EvalFinPeriode(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalPeriodBound(p, kKwFinPeriode, true, type, number, text);
}

int EvalNomPeriode(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwNomPeriode);
    CalcArgValue n;
    frame.Read(Arg::Number, n);
    frame.RequireClose();
    CalcArgValue result = CalcArgValue::Text(std::string());
    // The limited index makes a number past the end give the last period's name, and 0 or less the
    // first one's.
    if (const CCalcDocument* doc = ComputingDocument(frame))
        result.text = doc->GetPeriodName(LimitedPeriodIndex(*doc, n));
    return frame.Finish(type, number, text, result);
}

int EvalFanionPeriode(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwFanionPeriode);
    CalcArgValue n;
    CalcArgValue k;
    frame.Read(Arg::Number, n);
    frame.RequireSeparator();
    frame.Read(Arg::Number, k);
    frame.RequireClose();
    const int64_t flag = k.Integer();
    // Raised before the document is asked for, so a flag outside 1 to 3 leaves the result empty.
    if (!frame.HasError() && (flag < 1 || flag > 3))
        frame.Fail(kCalcFailed);
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeCount);
    const CCalcDocument* doc = ComputingDocument(frame);
    const CPeriode* period = doc != nullptr ? doc->GetPeriode(LimitedPeriodIndex(*doc, n)) : nullptr;
    if (period != nullptr) {
        // Flag 3 keeps this value as it is. Flags 1 and 2 replace it with 1 or 0, depending on
        // whether the rate differs from zero.
        int value = period->currentMonth;
        if (flag == 1)
            value = period->thirteenthRate != Fract64(0) ? 1 : 0;
        else if (flag == 2)
            value = period->holidayRate != Fract64(0) ? 1 : 0;
        result = CalcArgValue::Number(kCalcTypeCount, Fract64(value));
    }
    return frame.Finish(type, number, text, result);
}

int EvalJferie(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwJferie);
    CalcArgValue n;
    CalcArgValue what;
    int32_t from = 0;
    int32_t to = 0;
    frame.Read(Arg::Number, n);
    // The optional arguments are nested because each can only follow the one before it: a first
    // day needs the kind, and a last day needs the first day.
    if (frame.SeparatorFollows()) {
        frame.Read(Arg::Number, what);
        if (frame.SeparatorFollows()) {
            from = ReadHolidayBound(frame);
            if (frame.SeparatorFollows())
                to = ReadHolidayBound(frame);
        }
    }
    frame.RequireClose();
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeCount);
    if (const CCalcDocument* doc = ComputingDocument(frame)) {
        // 0 stands for a bound of the period under evaluation.
        const int period = CalcState().period;
        if (from == 0)
            from = doc->GetPeriodFirstDay(period);
        if (to == 0)
            to = doc->GetPeriodLastDay(period);
        const int index = n.Integer32();
        // The kind also decides the result type: text for 0, date for 1, count for 2. Another
        // number is not an error and leaves the empty count.
        switch (what.Integer()) {
        case 0:
            result = CalcArgValue::Text(doc->GetHolidayText(index, from, to));
            break;
        case 1:
            result = CalcArgValue::Number(kCalcTypeDate, Fract64(doc->GetHolidayDate(index, from, to)));
            break;
        case 2:
            result = CalcArgValue::Number(kCalcTypeCount, Fract64(doc->GetHolidayValue(index, from, to)));
            break;
        default:
            break;
        }
    }
    return frame.Finish(type, number, text, result);
}

int EvalMajuscule(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalTextConversion(
        p, kKwMajuscule,
        [](std::string& t, int64_t option) {
            // An option of 1 or more also drops the accents.
            if (option >= 1)
                StringToUpperNoAccent(t);
            else
                StringToUpper(t);
        },
        type, number, text);
}

int EvalMinuscule(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalTextConversion(
        p, kKwMinuscule,
        [](std::string& t, int64_t option) {
            // Accents are dropped by way of capitals, so this must come before the lowering: "Été"
            // becomes "ETE" and then "ete". In the other order the result would stay in capitals.
            if (option >= 1)
                StringToUpperNoAccent(t);
            StringToLower(t);
        },
        type, number, text);
}

int EvalNomPropre(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalTextConversion(
        p, kKwNomPropre,
        [](std::string& t, int64_t) {
            // Lowered first, so capitals inside a word go: "DUPONT-MARTIN" ends as
            // "Dupont-Martin". The option is read but has no effect.
            StringToLower(t);
            // A letter after a character that is no letter once folded starts
            // a word ("hélène" stays one word).
            for (size_t i = 0; i < t.size(); ++i) {
                // The letter before may already have been raised, which does not matter because
                // the test folds it anyway. A raised first letter loses its accent: "élan" becomes
                // "Elan".
                if (IsFoldedLetter(t[i]) && (i == 0 || !IsFoldedLetter(t[i - 1])))
                    t[i] = ToUpperNoAccent(t[i]);
            }
        },
        type, number, text);
}

int EvalCodeCar(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwCodeCar);
    std::string result;
    do {
        CalcArgValue c;
        frame.Read(Arg::Number, c);
        const int64_t code = c.Integer();
        // A code outside 1 to 255 is left out without an error, so no null character gets into the
        // text: 65, 0 and 66 give "AB".
        if (code >= 1 && code <= 255)
            result += char(code);
    } while (frame.SeparatorFollows());
    frame.RequireClose();
    return frame.Finish(type, number, text, CalcArgValue::Text(result));
}

int EvalEstCcp(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalAccountCheck(
        p, kKwEstCcp,
        [](const std::string& t) {
            std::string form;
            // ParseCompteCCP reports success with 0, so the test turns it into 1 for a valid
            // account. The form it fills in is not used.
            return CalcArgValue::Number(kCalcTypeCount, Fract64(ParseCompteCCP(form, t) == 0 ? 1 : 0));
        },
        type, number, text);
}

int EvalEstIban(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalAccountCheck(
        p, kKwEstIban,
        [](const std::string& t) {
            // CheckIban is given a copy because the argument is const.
            std::string iban = t;
            return CalcArgValue::Number(kCalcTypeCount, Fract64(CheckIban(iban) ? 1 : 0));
        },
        type, number, text);
}

int EvalFormatIban(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalAccountCheck(
        p, kKwFormatIban,
        [](const std::string& t) {
            std::string iban = t;
            // A text that is refused comes back exactly as it was given, without an error.
            if (!CheckIban(iban))
                return CalcArgValue::Text(t);
            std::string grouped;
            for (size_t i = 0; i < iban.size(); ++i) {
                // The blank goes before the characters at index 4, 8, 12 and so on, so none leads
                // or trails: 21 characters make five groups of four and a single one.
                if (i > 0 && i % 4 == 0)
                    grouped += ' ';
                grouped += iban[i];
            }
            return CalcArgValue::Text(grouped);
        },
        type, number, text);
}

int EvalListeDef(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwListeDef);
    std::string list;
    do {
        CalcArgValue n;
        CalcArgValue label;
        frame.Read(Arg::Number, n);
        frame.RequireSeparator();
        frame.Read(Arg::Text, label);
        // The jump goes to the loop condition, so the remaining pairs are still read and p reaches
        // the end of the call.
        if (frame.HasError())
            continue;
        std::string tag(1, kListTag);
        // An empty number leaves two tag characters side by side. A second item without a number
        // is therefore refused as a duplicate.
        if (!n.IsEmptyNumber())
            tag += std::to_string(n.Integer());
        tag += kListTag;
        // The tag encloses the number on both sides, so item 1 is not mistaken for part of item
        // 12.
        if (list.find(tag) != std::string::npos)
            frame.Fail(kCalcFailed);  // the same number twice
        else
            list += tag + label.PlainText();
    } while (frame.SeparatorFollows());
    frame.RequireClose();
    // After a duplicate the text holds the items accepted before the failure.
    return frame.Finish(type, number, text, CalcArgValue::Text(list));
}
