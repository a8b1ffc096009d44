#include "duzazore/document/CarriedSalaryShown.h"

#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/LeftAsMade.h"

using namespace rub;

namespace {

bool RepairEmployee(const CDuzazoreDoc& doc, int index, FieldId shown)
{
    CValueSet& employee = *doc.GetEmployee(index);
    CRubValue* value = employee.GetRubValue(shown, false);
    if (value == nullptr)
        return false;
    CValueSeries& series = value->Series(CRubValue::SeriesOfSubField(kValeur));
    Fract64 carried;
    series.GetValue(carried, -1, CDataBlock::kEnteredOnly);
    if (CDataBlock::IsEmpty(carried))
        return false;
    series.SetValue(Fract64::NaN(), -1, CDataBlock::kEntered);
    for (int period = 0; period < CValueSet::kPeriods; ++period) {
        if (!employee.HasSalary(period) || IsLeftAsMade(employee, period))
            continue;
        employee.InvalidatePeriod(period, 0, false);
        employee.Calculate(period, kDonnee | kIndemnite | kDeduction | kBase,
                           CValueSet::CalcMode::RespectLock, CValueSet::FinalPass::Fix);
    }
    return true;
}

}  // namespace

bool RepairCarriedSalaryShown(CDuzazoreDoc& doc)
{
    const CRubriqueTable* table = doc.GetRubriqueTable();
    const FieldId shown = table != nullptr ? table->GetSpecialField(kSpecialSalaryShown) : FieldId(-1);
    if (shown == FieldId(-1))
        return false;
    bool repaired = false;
    for (int e = 0; e < doc.GetEmployeeCount(); ++e)
        repaired = RepairEmployee(doc, e, shown) || repaired;
    return repaired;
}
