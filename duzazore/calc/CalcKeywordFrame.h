#pragma once
// The frame that every keyword evaluator follows: how a call reads its
// arguments, records and attributes its first error, writes its trace line
// and gives the evaluation mode back.
//
// An evaluator is entered just after the "(" of its call and must leave p
// after the closing ")". It makes one CalcKeywordFrame on entry, reads its
// arguments through it and returns Finish(...):
//   - only the first error of a call counts; it is kept with the position
//     where it arose. A code carrying the naming bit loses it and names this
//     keyword in the message; so do the call's own checks (a missing ";" or
//     ")");
//   - from the first error on the call runs in skip mode: the remaining
//     arguments are parsed, so that p ends after the call, but nothing is
//     computed or stored;
//   - when the trace is on and the call starts in evaluate mode, one trace
//     line shows the arguments and the result;
//   - the position of the evaluation's first error is kept in the state, so
//     that a check can point at it; p still ends after the call, so that
//     nothing is read twice;
//   - the mode in force when the call began is restored.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "duzazore/calc/CCalcTrace.h"
#include "gralm32/Fract64.h"

// One complete expression that must not be a text: 41014 when it evaluated
// without error to a text.
int EvalNumberArg(const char*& p, int keyword, int& type, Fract64& number, std::string& text);
// One complete expression that must be a text (or a list or undefined
// value): 41015 for any other type.
int EvalTextArg(const char*& p, int keyword, int& type, Fract64& number, std::string& text);

// A calculation value held by a keyword: type, number and text.
struct CalcArgValue {
    int type = 1;
    Fract64 number;
    std::string text;

    // The empty number of the given type, with the empty marker as text.
    static CalcArgValue Empty(int type);
    // A numeric result: an empty number carries the empty marker as text.
    static CalcArgValue Number(int type, const Fract64& number);
    // A text result (type 0, empty number).
    static CalcArgValue Text(const std::string& text);
    bool IsEmptyNumber() const;
    // The integer part as a 64-bit integer; 0 for the empty number.
    int64_t Integer() const;
    // Integer() limited to the range of a 32-bit integer (day numbers,
    // periods, codes).
    int32_t Integer32() const;
    // The text, the empty marker read as an empty text.
    std::string PlainText() const;
    // A value is present: a non-empty text for a text, else a non-empty
    // number (the empty marker counts as no text).
    bool HasValue() const;
};

class CalcKeywordFrame {
public:
    // How an argument is read.
    enum class Arg { Any, Number, Text };

    // p is just after the "(" of a call of keyword code.
    CalcKeywordFrame(const char*& p, int code);
    CalcKeywordFrame(const CalcKeywordFrame&) = delete;
    CalcKeywordFrame& operator=(const CalcKeywordFrame&) = delete;

    // Evaluates the next argument into value; records its error. Returns the
    // argument's result code.
    int Read(Arg kind, CalcArgValue& value);
    // Evaluates the next argument without recording its error (for the
    // arguments whose errors do not count). Returns its result code.
    int Try(Arg kind, CalcArgValue& value);
    // The same in check mode: references are read, but nothing is divided,
    // traced or stored. The mode in force before is restored (skip mode after
    // an error).
    int ReadChecked(Arg kind, CalcArgValue& value);

    // Consumes a ";" when one follows.
    bool SeparatorFollows();
    // A ";" must follow: false and 41013 recorded when it does not.
    bool RequireSeparator();
    // A ")" must follow: false and 41007 recorded when it does not.
    bool RequireClose();
    // Adds a label (such as the field a call writes) to the trace line.
    void TraceLabel(const std::string& label);
    // Names the next argument's value on the trace line (label " = " value).
    void NameNextValue(std::string label) { m_nextLabel = std::move(label); }
    // Records a failure of the keyword itself (without naming it).
    void Fail(int code);
    // Records the failure of a text longer than the longest allowed.
    void FailTooLong();

    // True while the call computes (evaluate mode, no error so far).
    bool Evaluating() const;
    bool HasError() const { return m_error != 0; }
    int Code() const { return m_code; }

    // Closes the trace line with the result, restores the mode and returns
    // the recorded code.
    int Finish(int& type, Fract64& number, std::string& text, const CalcArgValue& result);

private:
    // Evaluates the next argument; the raw code.
    int Evaluate(Arg kind, CalcArgValue& value);
    // Adds an argument to the trace line (after its error is recorded, so
    // that a value left by a failure shows as not computed).
    void TraceValue(const CalcArgValue& value);
    void Record(int code, bool nameKeyword);

    const char*& m_p;
    int m_code;
    int m_savedMode;
    int m_error = 0;
    std::optional<CCalcTrace> m_trace;
    std::string m_nextLabel;
};
