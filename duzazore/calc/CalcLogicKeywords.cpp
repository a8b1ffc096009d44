/*
 * Evaluates the conditions, logic, aggregates, percentages, rounding and temporary variables of
 * the calculation language. Each evaluator opens a frame on the shared source position, reads its
 * arguments through it and hands its result to Finish, which also delivers any recorded error.
 * Arguments whose value cannot matter are still read, in check mode, because the position has to
 * move past them. Keywords that differ only in a test, a direction or a formula share one helper.
 * Temporaries live in the global calculation state and so outlast the call that writes them.
 */
#include "duzazore/calc/CalcLogicKeywords.h"

#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CalcKeywordFrame.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"

namespace {

using Arg = CalcKeywordFrame::Arg;

// Neither empty nor 0.
bool IsTrue(const CalcArgValue& v)
{
    return !v.IsEmptyNumber() && v.number != Fract64(0);
}
// Not empty and 0.
bool IsZero(const CalcArgValue& v)
{
    return !v.IsEmptyNumber() && v.number == Fract64(0);
}

// The second constructor argument counts decimals, so this is 1 shifted by two places, or 0.01.
const Fract64& OneHundredth()
{
    static const Fract64 value(1, 2);
    return value;
}

const Fract64& Hundred()
{
    static const Fract64 value(100);
    return value;
}

// OU and ET: the first argument that decides fixes the result, the rest are
// only read.
int EvalLogicList(const char*& p, int code, bool (*decides)(const CalcArgValue&), int start, int& type,
                  Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, code);
    bool decided = false;
    do {
        CalcArgValue x;
        if (decided) {
            // The remaining arguments cannot change the result, but they must still be parsed to
            // reach the closing parenthesis.
            frame.ReadChecked(Arg::Number, x);
        } else if (frame.Read(Arg::Number, x) == kCalcOk && decides(x)) {
            // An argument that fails never decides, since its code is tested before its value.
            decided = true;
        }
    } while (frame.SeparatorFollows());
    frame.RequireClose();
    // start is the result when nothing decides. OU(0; 3; 1) starts at 0, is decided by the 3 and
    // gives 1 - 0 = 1; ET(2; 0; 5) starts at 1, is decided by the 0 and gives 1 - 1 = 0.
    return frame.Finish(type, number, text,
                        CalcArgValue::Number(kCalcTypeCount, Fract64(decided ? 1 - start : start)));
}

int EvalMinMax(const char*& p, int code, bool greatest, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, code);
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeCount);
    bool taken = false;
    do {
        CalcArgValue x;
        // In this kind of loop, continue goes on to the loop condition, so the separator after a
        // skipped argument is still consumed.
        if (frame.Read(Arg::Number, x) != kCalcOk || x.IsEmptyNumber())
            continue;
        // The strict comparison keeps the first of equal arguments. The whole value is copied, so
        // the result also has the type of the winning argument: MAX(3; 7; 7) returns the first 7.
        if (!taken || (greatest ? x.number > result.number : x.number < result.number)) {
            result = x;
            taken = true;
        }
    } while (frame.SeparatorFollows());
    frame.RequireClose();
    return frame.Finish(type, number, text, result);
}

// SOMME and MOYENNE.
int EvalSum(const char*& p, int code, bool mean, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, code);
    Fract64 sum(0);
    int count = 0;
    do {
        CalcArgValue x;
        if (frame.Read(Arg::Number, x) != kCalcOk || x.IsEmptyNumber())
            continue;
        sum += x.number;
        // Empty arguments are left out of the count as well as the sum: 4, an empty value and 8
        // give a mean of 12 / 2 = 6, not 4.
        ++count;
    } while (frame.SeparatorFollows());
    frame.RequireClose();
    // The count is tested first so that a call without any value does not divide by 0.
    if (mean)
        sum = count > 0 ? sum / Fract64(count) : Fract64(0);
    return frame.Finish(type, number, text, CalcArgValue::Number(kCalcTypeCount, sum));
}

enum class Percent { C, A, S, M, T };

// Both arguments are read before anything is computed. With a rate of 8, C% of 200 is 16 and A% is
// 216; S% of 216 is 21600 / 108 = 200 and M% is 16; T% of 216 on a base of 200 is (1.08 - 1) * 100
// = 8.
int EvalPercent(const char*& p, int code, Percent kind, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, code);
    CalcArgValue amount;
    CalcArgValue rate;
    frame.Read(Arg::Number, amount);
    frame.RequireSeparator();
    frame.Read(Arg::Number, rate);
    frame.RequireClose();

    const Fract64 empty = CalcEmptyNumber();
    Fract64 result = empty;
    const Fract64& a = amount.number;
    // An empty rate counts as 0, except for C% (empty result) and T% (failure).
    const Fract64 r = rate.IsEmptyNumber() ? Fract64(0) : rate.number;
    // An empty amount skips every formula, including the tests that can fail, so it gives an empty
    // result even with a base of 0.
    if (!amount.IsEmptyNumber()) {
        switch (kind) {
        case Percent::C:
            if (!rate.IsEmptyNumber())
                result = a * r * OneHundredth();
            break;
        case Percent::A:
            result = a + a * r * OneHundredth();
            break;
        case Percent::S:
        case Percent::M: {
            const Fract64 divisor = r + Hundred();
            // A rate of -100 makes the divisor 0.
            if (divisor == Fract64(0)) {
                // The failure counts only in evaluate mode; in a branch that is merely checked, a
                // zero divisor may just come from values that were not computed.
                if (frame.Evaluating())
                    frame.Fail(kCalcFailed);
            } else {
                const Fract64 net = a * Hundred() / divisor;
                // M% is taken as the remainder, so S% and M% of the same arguments add up to the
                // amount.
                result = kind == Percent::S ? net : a - net;
            }
            break;
        }
        case Percent::T:
            if (rate.IsEmptyNumber() || rate.number == Fract64(0)) {
                if (frame.Evaluating())
                    frame.Fail(kCalcFailed);
            } else {
                result = (a / rate.number - Fract64(1)) * Hundred();
            }
            break;
        }
    }
    // The result keeps the type of the amount, not that of the rate; an amount without a type
    // gives a plain number.
    const int resultType = amount.type == kCalcTypeNone ? kCalcTypeNumber : amount.type;
    return frame.Finish(type, number, text, CalcArgValue::Number(resultType, result));
}

// The slot of the named temporary of that name, else of the highest-numbered
// one without a name, which takes the name when temporaries may be written;
// -1 when every named slot is taken.
int FindNamedTemp(const std::string& name, bool assign)
{
    // The name must not be empty: the first loop would then match a slot that has no name yet.
    // EvalVarTemp handles empty text keys before it calls this. Names are compared exactly,
    // without folding.
    CCalcState& s = CalcState();
    for (int i = kCalcNumberedTemps; i < kCalcTempCount; ++i) {
        if (s.Temp(i).name == name)
            return i;
    }
    // This runs only after the whole range has been searched for the name, so one name never takes
    // a second slot. When assign is false the free slot is returned but stays unnamed.
    for (int i = kCalcTempCount - 1; i >= kCalcNumberedTemps; --i) {
        if (s.Temp(i).name.empty()) {
            if (assign)
                s.WriteTemp(i).name = name;
            return i;
        }
    }
    return -1;
}

}  // namespace

int EvalSi(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwSi);
    CalcArgValue test;
    frame.Read(Arg::Number, test);
    frame.RequireSeparator();
    // An empty test counts as false, like 0.
    const bool truth = IsTrue(test);
    CalcArgValue thenValue;
    // Exactly one branch is read in the current mode, so a VARTEMP in the other branch stores
    // nothing. After an error in the test both reads stay in skip mode.
    if (truth)
        frame.Read(Arg::Any, thenValue);
    else
        frame.ReadChecked(Arg::Any, thenValue);
    // This is the result of a false test without an else branch, as in SI(0; 5).
    CalcArgValue elseValue = CalcArgValue::Empty(kCalcTypeList);
    if (frame.SeparatorFollows()) {
        if (truth)
            frame.ReadChecked(Arg::Any, elseValue);
        else
            frame.Read(Arg::Any, elseValue);
    }
    frame.RequireClose();
    return frame.Finish(type, number, text, truth ? thenValue : elseValue);
}

int EvalNon(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwNon);
    CalcArgValue x;
    frame.Read(Arg::Number, x);
    frame.RequireClose();
    // The type of the argument is passed on, although the value is always 0 or 1.
    return frame.Finish(type, number, text, CalcArgValue::Number(x.type, Fract64(IsTrue(x) ? 0 : 1)));
}

int EvalOu(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalLogicList(p, kKwOu, IsTrue, 0, type, number, text);
}

int EvalEt(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalLogicList(p, kKwEt, IsZero, 1, type, number, text);
}

int EvalDefaut(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwDefaut);
    CalcArgValue x;
    frame.Read(Arg::Any, x);
    // The number 0 is a value, so DEFAUT(0; 5) gives 0; only an empty number or an empty text lets
    // the second argument through.
    const bool present = x.HasValue();
    if (!frame.SeparatorFollows()) {
        frame.Fail(kCalcFailed);
        return frame.Finish(type, number, text, x);
    }
    CalcArgValue y;
    // The second argument is still parsed when it is not needed, but in check mode, so that it has
    // no effect on stored values.
    if (present)
        frame.ReadChecked(Arg::Any, y);
    else
        frame.Read(Arg::Any, y);
    frame.RequireClose();
    return frame.Finish(type, number, text, present ? x : y);
}

int EvalMin(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalMinMax(p, kKwMin, false, type, number, text);
}

int EvalMax(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalMinMax(p, kKwMax, true, type, number, text);
}

int EvalSomme(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalSum(p, kKwSomme, false, type, number, text);
}

int EvalMoyenne(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalSum(p, kKwMoyenne, true, type, number, text);
}

int EvalArrondi(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwArrondi);
    CalcArgValue x;
    frame.Read(Arg::Number, x);
    // The default step is 5 with two decimals, or 0.05: 12.37 becomes 12.35. The half case 12.375
    // becomes 12.40, or 12.35 when the direction is 0.
    Fract64 step(5, 2);
    bool halfUp = true;
    if (frame.SeparatorFollows()) {
        CalcArgValue v;
        frame.Read(Arg::Number, v);
        step = v.number;
        if (frame.SeparatorFollows()) {
            frame.Read(Arg::Number, v);
            // An empty direction counts as the default; only an explicit 0 turns halves toward
            // zero.
            halfUp = v.IsEmptyNumber() || v.number != Fract64(0);
        }
    }
    frame.RequireClose();
    // The calculation rounds for itself: the stored result is not rounded again.
    CalcState().noRounding = true;
    // An empty step, like a step of 0, leaves x as it is.
    CalcArgValue result = x;
    // The step is used without its sign, so -0.05 rounds like 0.05. The type of x is kept because
    // result starts as a copy of it.
    if (!x.IsEmptyNumber() && !IsCalcEmpty(step) && step != Fract64(0))
        result.number.Round(step.Abs(), halfUp ? Fract64::Half::AwayFromZero : Fract64::Half::TowardZero);
    return frame.Finish(type, number, text, result);
}

int EvalCPercent(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalPercent(p, kKwCPercent, Percent::C, type, number, text);
}

int EvalAPercent(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalPercent(p, kKwAPercent, Percent::A, type, number, text);
}

int EvalSPercent(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalPercent(p, kKwSPercent, Percent::S, type, number, text);
}

int EvalMPercent(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalPercent(p, kKwMPercent, Percent::M, type, number, text);
}

int EvalTPercent(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalPercent(p, kKwTPercent, Percent::T, type, number, text);
}

int EvalVarTemp(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwVarTemp);
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeList);
    bool emptyResult = false;
    // Each pass handles one key with its optional value. VARTEMP(1; 5; 2) stores 5 in slot 1, then
    // reads slot 2 and returns what it holds.
    for (;;) {
        CalcArgValue key;
        const int keyCode = frame.Read(Arg::Any, key);
        int slot = -1;
        // An empty text key ends the list: one value must follow it, and then the closing
        // parenthesis.
        if (key.type == kCalcTypeText && (key.text.empty() || IsCalcEmptyMarker(key.text))) {
            // No key: only the value is evaluated.
            frame.RequireSeparator();
            frame.Read(Arg::Any, result);
            frame.RequireClose();
            break;
        }
        if (keyCode == kCalcOk) {
            if (key.type == kCalcTypeText) {
                // A new name is claimed before the value is evaluated, so a value expression that
                // uses the same name finds the same slot.
                slot = FindNamedTemp(key.text, frame.Evaluating());
            } else if (!key.IsEmptyNumber()) {
                Fract64 k = key.number.Int();
                if (k < Fract64(0)) {
                    // The sign only marks the result as empty; VARTEMP(-3; 5) still stores 5 in
                    // slot 3. The mark holds for the whole call, even if later keys are positive.
                    emptyResult = true;
                    k = -k;
                }
                // A number above the last numbered slot leaves slot at -1, as an empty number
                // does, and the call fails below.
                if (k <= Fract64(kCalcNumberedTemps - 1))
                    slot = int32_t(k);
            }
            if (slot < 0)
                frame.Fail(kCalcFailed);
        }
        if (frame.SeparatorFollows()) {
            frame.Read(Arg::Any, result);
            // The mode is tested again after the value has been read, because an error in it
            // switches to skip mode and must leave the slot unchanged. Storing last also lets
            // VARTEMP(1; VARTEMP(1) + 1) read the old content first.
            if (slot >= 0 && frame.Evaluating()) {
                CalcTempVar& t = CalcState().WriteTemp(slot);
                t.type = result.type;
                t.number = result.number;
                t.text = result.text;
            }
            if (frame.SeparatorFollows())
                continue;
        } else if (slot >= 0) {
            const CalcTempVar& t = CalcState().Temp(slot);
            // Outside evaluate mode the stored type says nothing about what the slot will hold
            // later. The list type is accepted by both EvalNumberArg and EvalTextArg, so a check
            // does not reject the variable in either place.
            result.type = frame.Evaluating() ? t.type : int(kCalcTypeList);
            result.number = t.number;
            result.text = t.text;
        }
        frame.RequireClose();
        break;
    }
    // The values have been stored by now; only what the call returns is replaced.
    if (emptyResult)
        result = CalcArgValue::Empty(kCalcTypeList);
    return frame.Finish(type, number, text, result);
}
