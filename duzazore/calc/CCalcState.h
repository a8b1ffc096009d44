#pragma once
// The one process-wide evaluation state of the calculation language. Every
// evaluation goes through EvaluateCalc, which pushes the saved part (the
// CCalcContext) before it sets up its own and pops it on return, so that
// evaluations nest (an item read during a calculation computes that item's
// own calculation) without locks. Used on the user-interface thread only.
#include <string>
#include <vector>

#include "duzazore/calc/CCalcContext.h"

// The two digits of the scope code of DONNEE: the units digit names the
// reading, the tens digit whose values are read.
enum class CalcScopeRead { Any = 0, ComputedOnly = 1, EnteredOnly = 2 };
enum class CalcScopeOwner { Own = 0, Group = 1, Company = 2 };

// How the submission filter's inclusions hold.
enum CalcFilterMode : int { kFilterNone = 0, kFilterAll = 1, kFilterAny = 2 };

class CCalcState : public CCalcContext {
public:
    // Inline: asked several times for every item computed.
    static CCalcState& Instance()
    {
        static CCalcState state;
        return state;
    }
    // Back to the state at start-up (tests).
    void Reset();

    // Saves the context when an evaluation starts inside another one (the
    // outermost one saves nothing).
    void Push();
    // Puts the saved context back; at the end of the outermost evaluation the
    // document is cleared instead.
    void Pop();
    int Depth() const { return m_depth; }

    // ---- not saved around nested evaluations
    int callerMode = kCalcEvaluate;  // the mode given to the entry point
    int failingKeyword = 0;          // string id of the keyword named in messages
    // The no-rounding flag of the evaluation that ended last (a nested
    // evaluation's own flag is gone once the context is restored).
    bool endedWithoutRounding = false;
    // 0 male, 1 female, other values undetermined; set by every entry of an
    // evaluation, read and written by the sex keywords and by references to
    // items with separate values for women and men.
    int sexContext = 0;
    // Scope code of DONNEE (0 outside it): units digit 1 reading mode 20, 2
    // reading mode 10; tens digit 1 the group's values, 2 the company's.
    int scope = 0;
    CalcScopeRead ScopeRead() const { return CalcScopeRead(scope % 10); }
    CalcScopeOwner ScopeOwner() const { return CalcScopeOwner(scope / 10 % 10); }
    // Set only while the first argument of an OP1 is evaluated; a sequence
    // (OP1, OP, TANTQUE) met meanwhile fails. Seen by nested evaluations too.
    bool sequenceFlag = false;
    // TANTQUE passes made since the outermost evaluation began; loops stop
    // at a bound of their own and at one for the whole evaluation, so that
    // nested loops cannot hang the program.
    int loopPasses = 0;
    // Keyword calls begun since the outermost evaluation began: the work an
    // evaluation did, which tests compare with the calls it holds.
    int keywordCalls = 0;
    // Set when a text would have passed the longest text allowed: that
    // failure ends the sequences and loops that otherwise ignore errors.
    bool textTooLong = false;
    // The submission filter of SISOUMIS and SINONSOUMIS: identifier lists
    // ("ID|ID|...|") and mode (a CalcFilterMode).
    std::string filterInclusions;
    std::string filterExclusions;
    int filterMode = kFilterNone;

private:
    CCalcState() = default;

    int m_depth = 0;
    std::vector<CCalcContext> m_saved;
};

inline CCalcState& CalcState()
{
    return CCalcState::Instance();
}

void PushCalcContext();
void PopCalcContext();
// Empties all 100 temporaries (presentations do it before they are evaluated).
void ClearCalcTempVars();
// 1 unless ARRONDI ran in the current evaluation: only then are results
// rounded to 0.05 when they are stored.
int IsAutoRoundingAllowed();
