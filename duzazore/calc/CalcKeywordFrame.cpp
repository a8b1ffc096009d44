/*
 * Runs the argument protocol shared by the keyword evaluators: each argument is evaluated from one
 * shared source position, checked, traced, and its failure turned into a mode change. The frame
 * keeps the call's own error code, while the evaluation mode, the first error position and the
 * failing keyword live in the global calculation state. The constructor saves the mode, Record
 * switches it to skip, and Finish puts it back, so a frame must end with Finish. An inner call's
 * failure reaches the enclosing frame only as a returned code, which that frame records in its
 * turn.
 */
#include "duzazore/calc/CalcKeywordFrame.h"

#include <algorithm>
#include <climits>

#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CalcEvaluator.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"

int EvalNumberArg(const char*& p, int keyword, int& type, Fract64& number, std::string& text)
{
    // The type is tested only after success, so an error inside the expression keeps its own code.
    const int code = EvalComparison(p, keyword, type, number, text);
    if (code == kCalcOk && type == kCalcTypeText)
        return kCalcMsgNotNumeric;
    return code;
}

int EvalTextArg(const char*& p, int keyword, int& type, Fract64& number, std::string& text)
{
    const int code = EvalComparison(p, keyword, type, number, text);
    if (code == kCalcOk && type != kCalcTypeText && type != kCalcTypeList)
        return kCalcMsgNotText;
    return code;
}

CalcArgValue CalcArgValue::Empty(int type)
{
    CalcArgValue v;
    v.type = type;
    v.number = CalcEmptyNumber();
    v.text.assign(1, kCalcEmptyMarker);
    return v;
}

CalcArgValue CalcArgValue::Number(int type, const Fract64& number)
{
    // Every empty number goes through Empty, so the marker text and the empty number stay in step.
    if (IsCalcEmpty(number))
        return Empty(type);
    CalcArgValue v;
    v.type = type;
    v.number = number;
    return v;
}

CalcArgValue CalcArgValue::Text(const std::string& text)
{
    CalcArgValue v;
    v.type = kCalcTypeText;
    v.number = CalcEmptyNumber();
    v.text = text;
    return v;
}

bool CalcArgValue::IsEmptyNumber() const
{
    return IsCalcEmpty(number);
}

int64_t CalcArgValue::Integer() const
{
    if (IsEmptyNumber())
        return 0;
    int decimals = 0;
    Int64Plus mantissa;
    // The fraction is cut off before the mantissa is taken, and the number of decimals is not
    // looked at afterwards.
    number.Int().GetDecimals(decimals, mantissa);
    return int64_t(mantissa);
}

int32_t CalcArgValue::Integer32() const
{
    // Clamping comes before the narrowing cast: 3000000000 becomes 2147483647 instead of wrapping
    // to a negative number.
    return int32_t(std::clamp<int64_t>(Integer(), INT32_MIN, INT32_MAX));
}

std::string CalcArgValue::PlainText() const
{
    return IsCalcEmptyMarker(text) ? std::string() : text;
}

bool CalcArgValue::HasValue() const
{
    if (type == kCalcTypeText)
        return !text.empty() && !IsCalcEmptyMarker(text);
    return !IsCalcEmpty(number);
}

// The position is held by reference, so each token read here also advances the caller's pointer.
CalcKeywordFrame::CalcKeywordFrame(const char*& p, int code)
    : m_p(p)
    , m_code(code)
    , m_savedMode(CalcState().mode)
{
    ++CalcState().keywordCalls;
    if (CalcTraceState().IsOn() && m_savedMode == kCalcEvaluate) {
        // The trace object exists only for a call that begins in evaluate mode; elsewhere its
        // presence is the test for tracing.
        m_trace.emplace();
        m_trace->BeginCall(kCalcKeywordStringBase + code);
    }
}

void CalcKeywordFrame::Record(int code, bool nameKeyword)
{
    CCalcState& s = CalcState();
    // This position belongs to the whole evaluation, not to the call: an inner call sets it first,
    // and the enclosing frames that record the same failure leave it alone.
    if (s.firstErrorAt == nullptr)
        s.firstErrorAt = m_p;
    if (m_error == 0) {
        // Dropping the naming bit here means that Finish returns a plain code, so an enclosing
        // frame that receives it does not replace the failing keyword by its own.
        m_error = code & ~kCalcNameKeyword;
        if (nameKeyword)
            s.failingKeyword = kCalcKeywordStringBase + m_code;
    }
    s.mode = kCalcSkip;
}

int CalcKeywordFrame::Evaluate(Arg kind, CalcArgValue& value)
{
    // The value is cleared first because callers may reuse one object for several arguments.
    value.type = kCalcTypeNone;
    value.number = Fract64();
    value.text.clear();
    int code = kCalcOk;
    switch (kind) {
    case Arg::Any:
        code = EvalComparison(m_p, m_code, value.type, value.number, value.text);
        break;
    case Arg::Number:
        code = EvalNumberArg(m_p, m_code, value.type, value.number, value.text);
        break;
    case Arg::Text:
        code = EvalTextArg(m_p, m_code, value.type, value.number, value.text);
        break;
    }
    return code;
}

void CalcKeywordFrame::TraceValue(const CalcArgValue& value)
{
    if (m_trace && !m_nextLabel.empty())
        m_trace->AddLabelledValue(m_nextLabel, value.type, value.number, value.text);
    else if (m_trace)
        m_trace->AddValue(value.type, value.number, value.text);
    // A label serves one argument only and is dropped even when no trace is running.
    m_nextLabel.clear();
}

int CalcKeywordFrame::Read(Arg kind, CalcArgValue& value)
{
    const int code = Evaluate(kind, value);
    if (code != kCalcOk)
        Record(code, (code & kCalcNameKeyword) != 0);
    TraceValue(value);
    return code & ~kCalcNameKeyword;
}

// The failure is neither stored in the frame nor turned into skip mode, so the caller must act on
// the returned code itself.
int CalcKeywordFrame::Try(Arg kind, CalcArgValue& value)
{
    const int code = Evaluate(kind, value);
    TraceValue(value);
    return code & ~kCalcNameKeyword;
}

int CalcKeywordFrame::ReadChecked(Arg kind, CalcArgValue& value)
{
    CCalcState& s = CalcState();
    const int before = s.mode;
    // Taking the larger mode only ever raises it to check mode; a call already being skipped is
    // not brought back to checking.
    s.mode = std::max(before, int(kCalcCheck));
    const int code = Read(kind, value);
    // Restoring the old mode blindly would undo the skip mode that Record has just set, and later
    // arguments would be evaluated after an error.
    s.mode = m_error != 0 ? int(kCalcSkip) : before;
    return code;
}

bool CalcKeywordFrame::SeparatorFollows()
{
    return NextCalcToken(m_p, kKwSeparator) == kKwSeparator;
}

bool CalcKeywordFrame::RequireSeparator()
{
    if (SeparatorFollows())
        return true;
    Record(kCalcMsgNoSeparator, true);
    return false;
}

bool CalcKeywordFrame::RequireClose()
{
    if (NextCalcToken(m_p, kKwClose) == kKwClose)
        return true;
    Record(kCalcMsgNoClose, true);
    return false;
}

void CalcKeywordFrame::Fail(int code)
{
    Record(code, false);
}

void CalcKeywordFrame::TraceLabel(const std::string& label)
{
    if (m_trace)
        m_trace->AddValue(kCalcTraceRawText, Fract64(), label);
}

void CalcKeywordFrame::FailTooLong()
{
    CalcState().textTooLong = true;
    Fail(kCalcFailed);
}

bool CalcKeywordFrame::Evaluating() const
{
    // The mode is global, so this is also false when an enclosing call is being checked or
    // skipped, even if this frame has no error.
    return CalcState().mode == kCalcEvaluate;
}

int CalcKeywordFrame::Finish(int& type, Fract64& number, std::string& text, const CalcArgValue& result)
{
    type = result.type;
    number = result.number;
    text = result.text;
    // The length test comes before the trace line is closed, so the line shows the failure and the
    // cleared text. A text of exactly the maximum length passes.
    if (text.size() > kCalcMaxTextLength) {
        FailTooLong();
        text.clear();
    }
    if (m_trace) {
        m_trace->End(m_error, type, number, text);
        m_trace.reset();
    }
    // The mode is restored last, because FailTooLong above may have set it to skip.
    CalcState().mode = m_savedMode;
    return m_error;
}
