#include "duzazore/calc/CCalcDebugState.h"

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/calc/CCalcTrace.h"
#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "platform/UiService.h"

std::string CCalcDebugState::Caption() const
{
    return m_title.empty() ? LangString(unsigned(kTemplate) * 100000) : m_title;
}

std::string CCalcDebugState::Label() const
{
    return LangString(unsigned(kTemplate) * 100000 + kLabel) + " (" + m_heading + ")";
}

void CCalcDebugState::ShowTrace(CValueSet* set, int period, const std::string& tokens)
{
    CCalcTraceState& trace = CalcTraceState();
    if (!trace.IsOn())
        return;
    CCalcDebugState state;
    state.m_text = trace.text;
    state.m_title = trace.title;
    const auto* document = set != nullptr ? dynamic_cast<const CCalcDocument*>(set->GetDocument()) : nullptr;
    CRubriqueTable* table = set != nullptr ? set->GetTable() : nullptr;
    // Without a set, or with a document of another class, the heading stays empty.
    if (document != nullptr)
        state.m_heading = document->GetTraceHeading(set, period);
    DecompileCalcText(document != nullptr ? document->GetReasonCodes() : nullptr, table, tokens,
                      state.m_formula);
    platform::Ui().RunDialog(kTemplate, state);
    if (!state.m_stop)
        return;
    // trace.flags says which mark to remove, so this must run before it is zeroed.
    if (CRubrique* item = table != nullptr ? table->FindByNumber(rub::FieldId(trace.itemNumber)) : nullptr)
        item->SetDebugFlags(false, trace.flags);
    trace.flags = 0;
}
