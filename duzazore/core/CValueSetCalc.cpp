// Values of a set that a calculation gives each time they are read.
#include <string>

#include "duzazore/calc/CCalcTrace.h"
#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/ListChoice.h"
#include "duzazore/core/SpecialFields.h"

using namespace rub;

bool CValueSet::IsComputedOnRead(const CRubrique& item, int k, bool forText)
{
    if ((item.GetModes() & kModeTemporaire) != 0)
        return true;
    switch (k) {
    case kCache:
        return !forText;
    case kImprime:
    case kNom:
    case kObligatoire:
    case kListe:
        return true;
    default:
        return false;
    }
}

void CValueSet::EvaluateOnRead(const CRubrique& item, FieldId id, int period, FieldId context,
                               Fract64& number, std::string& text) const
{
    number = Fract64::NaN();
    text.clear();
    CCalcul* calcul = nullptr;
    // The calculation's dependency list is a cache: reading builds it.
    if (!const_cast<CRubrique&>(item).GetCalcul(id, calcul) || calcul == nullptr)
        return;
    // Calculations of the set are evaluated for its employee's sex; an empty
    // sex counts as 1 (and so does the sex field's own calculation).
    int sex = 1;
    if (item.GetSpecialNumber() != kSpecialSex) {
        Fract64 value;
        GetValue(value, SpecialFieldId(kSpecialSex), period, CDataBlock::kCarryForward);
        if (!CDataBlock::IsEmpty(value))
            sex = int32_t(value);
    }
    CCalcTraceState& trace = CalcTraceState();
    const bool secondValue = trace.secondValue;
    if ((uint32_t(id) & kSecondSex) != 0)
        trace.secondValue = true;
    // An evaluation may write values of the set (SETDATA): reads of computed
    // fields are not free of effects.
    calcul->Evaluate(number, text, period, const_cast<CValueSet*>(this), nullptr, sex, context, true);
    trace.secondValue = secondValue;
}
