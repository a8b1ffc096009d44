#pragma once
// The calculation trace: while the document computes a field that the user
// marked for tracing, every operation, item reference and function call of
// the evaluation writes one indented line showing its operands and result.
//
// A line (CCalcTrace) is built while its operation runs and appended to the
// trace text when it is destroyed, so a nested call's line comes before the
// line of the call that contains it; the indentation shows the depth. Lines
// are written only when the trace is on and the evaluation mode is 0 at the
// line's start. User-interface thread only.
#include <cstddef>
#include <string>

#include "gralm32/Fract64.h"

// The process-wide trace state.
struct CCalcTraceState {
    // Inline: asked several times for every item computed.
    static CCalcTraceState& Instance()
    {
        static CCalcTraceState state;
        return state;
    }
    // Back to the state at start-up (tests).
    void Reset() { *this = CCalcTraceState{}; }

    // 0: off; otherwise the trace-mark bit of the sub-field being computed.
    // Set by the document code that computes a marked field and cleared by it
    // afterwards.
    int flags = 0;
    // The number of the traced item.
    int itemNumber = 0;
    // The caption of the trace window: the field's number text and its name.
    std::string title;
    // The lines written so far; emptied at the start of every evaluation made
    // while the trace is on.
    std::string text;
    // The number of lines open.
    int depth = 0;
    // Set while the second value of an item separated by sex is evaluated.
    bool secondValue = false;

    bool IsOn() const { return flags != 0; }
};

inline CCalcTraceState& CalcTraceState()
{
    return CCalcTraceState::Instance();
}

// Type of a value whose text a trace line shows unchanged (labels).
inline constexpr int kCalcTraceRawText = 99;
// Longest text a trace line shows of a text value.
inline constexpr size_t kCalcTraceTextLength = 30;

class CCalcTrace {
public:
    // Opens a line one level deeper than the lines open.
    CCalcTrace();
    // Appends the line to the trace text and closes the level.
    ~CCalcTrace();
    CCalcTrace(const CCalcTrace&) = delete;
    CCalcTrace& operator=(const CCalcTrace&) = delete;

    // The keyword's written form (string id 50000 + code) and "( ".
    void BeginCall(int stringId);
    // " ; " before every value of the group but the first, then the value.
    void AddValue(int type, const Fract64& number, const std::string& text);
    // The same with the value named: label " = " value.
    void AddLabelledValue(const std::string& label, int type, const Fract64& number, const std::string& text);
    // " ", the operator's written form, " " and the right operand (the group
    // starts again with it).
    void AddOperator(int op, int type, const Fract64& number, const std::string& text);
    // An item reference: its name, then "[" periodName "]" when the period
    // read is one of the periods (the caller names it; empty for the global
    // values), " ==> ", the value read and the line end.
    void AddReference(const std::string& name, const std::string& periodName, int type, const Fract64& number,
                      const std::string& text);
    // " )" when a call was begun, " ==> ", then " >ERREUR< " for a non-zero
    // result or else the value, and the line end. The value is written as in
    // the mode the line was opened in.
    void End(int result, int type, const Fract64& number, const std::string& text);
    // The same with " >ERREUR< " and no value.
    void EndWithError();

    const std::string& Text() const { return m_text; }

private:
    void Close();

    std::string m_text;
    int m_count = 0;  // values written in the current group
    bool m_parenthesis = false;
    int m_mode = 0;  // the evaluation mode when the line was opened
};
