/*
 * Nests evaluations by copying the whole context, temporaries included, onto a stack on entry and
 * moving it back on exit.
 */
#include "duzazore/calc/CCalcState.h"

void CCalcState::Reset()
{
    static_cast<CCalcContext&>(*this) = CCalcContext{};
    callerMode = kCalcEvaluate;
    failingKeyword = 0;
    endedWithoutRounding = false;
    sexContext = 0;
    scope = 0;
    sequenceFlag = false;
    loopPasses = 0;
    keywordCalls = 0;
    textTooLong = false;
    filterInclusions.clear();
    filterExclusions.clear();
    filterMode = kFilterNone;
    m_depth = 0;
    m_saved.clear();
}

void CCalcState::Push()
{
    ++m_depth;
    // The first copy is made at depth 2, so m_saved holds m_depth - 1 contexts while an evaluation
    // runs.
    if (m_depth > 1)
        m_saved.push_back(static_cast<const CCalcContext&>(*this));
}

void CCalcState::Pop()
{
    if (m_depth > 0)
        --m_depth;
    if (!m_saved.empty() && m_depth >= 1) {
        static_cast<CCalcContext&>(*this) = std::move(m_saved.back());
        m_saved.pop_back();
    } else {
        // The other context members stay, so IsAutoRoundingAllowed still answers for the
        // evaluation just ended.
        document = nullptr;
    }
}

void PushCalcContext()
{
    CalcState().Push();
}
void PopCalcContext()
{
    CalcState().Pop();
}
void ClearCalcTempVars()
{
    CalcState().ClearTemps();
}
int IsAutoRoundingAllowed()
{
    return CalcState().noRounding ? 0 : 1;
}
