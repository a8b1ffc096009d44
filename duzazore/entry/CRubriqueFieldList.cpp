/*
 * Keeps the chosen field in step with the rows on show. A change of preset, object kind, box or
 * filter ends in Fill, which hands the request to the row filler and then reads the list's current
 * row back into the selected field id. Without a table the list is emptied, and the same read-back
 * applies.
 */
#include "duzazore/entry/CRubriqueFieldList.h"

#include "duzazore/core/TextUtil.h"

namespace {

constexpr uint32_t kFieldBits = 0xFFFFF;

}  // namespace

CRubriqueFieldList::CRubriqueFieldList(CRubriqueTable* table, bool markContext)
    : m_table(table)
    , m_markContext(markContext)
{
    m_list.SetCallback([this](int row, int) { OnListSelection(row); });
}

void CRubriqueFieldList::ApplyPreset(int radio)
{
    m_categories.ApplyPreset(radio);
    Fill();
}

void CRubriqueFieldList::ApplyObjectKind(int objectKind)
{
    m_categories.ApplyObjectKind(objectKind);
    Fill();
}

void CRubriqueFieldList::OnBoxClicked(int boxId, bool checked)
{
    m_categories.OnBoxClicked(boxId, checked);
    Fill();
}

void CRubriqueFieldList::SetFilterText(const std::string& text)
{
    std::string folded = text;
    StringToUpperNoAccent(folded);
    // The comparison is made on folded text, so changing "sal" to "SAL" neither rebuilds the rows
    // nor disturbs the selection.
    if (folded == m_request.filter)
        return;
    m_request.filter = folded;
    Fill();
}

bool CRubriqueFieldList::SelectEnd(bool last)
{
    if (m_list.GetCount() == 0)
        return false;
    m_list.SelectItem(last ? m_list.GetCount() - 1 : 0);
    OnListSelection(m_list.GetCurrentItem());
    return true;
}

void CRubriqueFieldList::Fill()
{
    // The filter already lives in the request; only the two masks are fetched anew.
    m_request.kindMask = m_categories.KindMask();
    m_request.requestWord = m_categories.RequestWord();
    if (m_table != nullptr)
        FillRubriqueListCtrl(*m_table, m_contextFieldId, m_markContext, m_selectedFieldId, m_list, m_request);
    else
        m_list.RemoveAll(false);
    OnListSelection(m_list.GetCurrentItem());
}

void CRubriqueFieldList::OnListSelection(int row)
{
    // The row value also carries the prefix flag above the low 20 bits. Masking drops it, so the
    // stored id equals a plain field id; a negative row gives 0, no field.
    m_selectedFieldId = row >= 0 ? rub::FieldId(uint32_t(m_list.GetItemValue(row)) & kFieldBits) : 0;
}
