/*
 * Runs the modal item-field chooser: Choose hands the caller's field and object kind to a local
 * state, Open applies them to the list, and only OK writes the selected field back.
 */
#include "duzazore/entry/CChoixRubriqueState.h"

#include "platform/UiService.h"

CChoixRubriqueState::CChoixRubriqueState(CRubriqueTable* table)
    : m_fields(table, false)
{
}

bool CChoixRubriqueState::Choose(CRubriqueTable& table, int objectKind, rub::FieldId& fieldId)
{
    CChoixRubriqueState state(&table);
    state.m_contextFieldId = fieldId;
    state.m_objectKind = objectKind;
    if (platform::Ui().RunDialog(kTemplate, state) != platform::kOk)
        return false;
    fieldId = state.SelectedFieldId();
    return true;
}

void CChoixRubriqueState::Open()
{
    m_fields.SetContextField(m_contextFieldId);
    m_fields.SetSelectedField(m_contextFieldId);
    m_fields.ApplyObjectKind(m_objectKind);
}
