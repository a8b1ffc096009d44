#pragma once
// The trace window (dialog 243): at the end of an evaluation made while a
// field marked for tracing is computed, the trace lines, whose values and
// which period, and the formula. Its box stops the trace of that field.
#include <string>

#include "platform/DialogState.h"

class CValueSet;

class CCalcDebugState : public platform::DialogState {
public:
    static constexpr int kTemplate = 243;
    static constexpr int kLabel = 1215;
    static constexpr int kTrace = 260;
    static constexpr int kFormulaLabel = 1217;
    static constexpr int kFormula = 261;
    static constexpr int kStop = 901;

    std::string m_text;
    std::string m_title;
    std::string m_heading;
    std::string m_formula;
    bool m_stop = false;

    std::string Caption() const;
    // "Calcul effectué :" and the heading in parentheses.
    std::string Label() const;

    // When the trace is on: shows the trace of the evaluation just made of
    // the tokens for the set and period; a ticked stop box removes the
    // traced field's mark and turns the trace off for the rest of the
    // computation.
    static void ShowTrace(CValueSet* set, int period, const std::string& tokens);
};
