#include "duzazore/entry/CChoixRubriqueState.h"

#include "duzazore/core/TextUtil.h"
#include "platform/UiService.h"

namespace {

constexpr uint32_t kFieldBits = 0xFFFFF;

}  // namespace

CChoixRubriqueState::CChoixRubriqueState(CRubriqueTable* table)
    : m_table(table)
{
    m_list.SetCallback([this](int row, int) { OnListSelection(row); });
}

bool CChoixRubriqueState::Choose(CRubriqueTable& table, int objectKind, rub::FieldId& fieldId)
{
    CChoixRubriqueState state(&table);
    state.m_contextFieldId = fieldId;
    state.m_objectKind = objectKind;
    if (platform::Ui().RunDialog(kTemplate, state) != platform::kOk)
        return false;
    fieldId = state.m_selectedFieldId;
    return true;
}

void CChoixRubriqueState::Open()
{
    m_selectedFieldId = m_contextFieldId;
    m_categories.ApplyObjectKind(m_objectKind);
    Fill();
}

void CChoixRubriqueState::ApplyPreset(int radio)
{
    m_categories.ApplyPreset(radio);
    Fill();
}

void CChoixRubriqueState::OnBoxClicked(int boxId, bool checked)
{
    m_categories.OnBoxClicked(boxId, checked);
    Fill();
}

void CChoixRubriqueState::SetFilterText(const std::string& text)
{
    std::string folded = text;
    StringToUpperNoAccent(folded);
    if (folded == m_request.filter)
        return;
    m_request.filter = folded;
    Fill();
}

void CChoixRubriqueState::OnFilterKey(bool up)
{
    if (m_list.GetCount() > 0)
        m_list.SelectItem(up ? m_list.GetCount() - 1 : 0);
    OnListSelection(m_list.GetCurrentItem());
}

void CChoixRubriqueState::Fill()
{
    m_request.kindMask = m_categories.KindMask();
    m_request.requestWord = m_categories.RequestWord();
    if (m_table != nullptr)
        FillRubriqueListCtrl(*m_table, m_contextFieldId, false, m_selectedFieldId, m_list, m_request);
    else
        m_list.RemoveAll(false);
    // A field the new list does not show is no longer chosen.
    OnListSelection(m_list.GetCurrentItem());
}

void CChoixRubriqueState::OnListSelection(int row)
{
    m_selectedFieldId = row >= 0 ? rub::FieldId(uint32_t(m_list.GetItemValue(row)) & kFieldBits) : 0;
}
