#include "duzazore/calc/CCalcState.h"

CCalcState& CCalcState::Instance()
{
    static CCalcState state;
    return state;
}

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
        document = nullptr;
    }
}

void CCalcState::ClearTemps()
{
    for (CalcTempVar& t : temps)
        t.Clear();
}

void CCalcState::ResetUnnamedTemps()
{
    // Every evaluation starts here: the temporaries are emptied in place, as
    // Clear would, without building a new one each.
    const Fract64 empty = CalcEmptyNumber();
    for (CalcTempVar& t : temps) {
        if (!t.name.empty())
            continue;
        t.type = kCalcTypeList;
        t.number = empty;
        t.text.clear();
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
