#pragma once
// The "Assurances" sheet (caption 40703): the page "Maladie / APG" (126)
// first, then the page "LPP" (167), each on a copy of the document's list of
// funds with its annual-base setting. OK is offered only when the document
// may be changed.
#include "duzazore/document/CAssuranceEditor.h"
#include "platform/DialogState.h"

class CAssuranceSheetState : public platform::DialogState {
public:
    static constexpr int kTemplate = 40703;
    static constexpr int kSicknessPage = 126;
    static constexpr int kLppPage = 167;
    // The controls both pages have.
    static constexpr int kFundCombo = 1135;
    static constexpr int kCreate = 4;
    static constexpr int kRename = 1236;
    static constexpr int kDelete = 3;
    static constexpr int kMonthly = 400;
    static constexpr int kAnnual = 401;
    static constexpr int kAnnualBase = 902;
    static constexpr int kBrackets = 1003;  // LPP page only

    CAssuranceSheetState(const CAssuranceList& sickness, bool sicknessAnnualBase, const CAssuranceList& lpp,
                         bool lppAnnualBase, bool canStore)
        : m_sickness(CAssuranceEditor::kSickness, sickness, sicknessAnnualBase)
        , m_lpp(CAssuranceEditor::kLpp, lpp, lppAnnualBase)
        , m_canStore(canStore)
    {
    }

    CAssuranceEditor m_sickness;
    CAssuranceEditor m_lpp;
    bool m_canStore;
};
