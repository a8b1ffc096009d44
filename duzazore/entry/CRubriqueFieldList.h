#pragma once
// The list of item fields that the calculation editor and the field chooser
// show: the category boxes and the filter text narrow it, and the selected
// row gives the field chosen. Every refill reports its selection, so that a
// field the narrowed list no longer shows is no longer chosen.
#include <string>

#include "duzazore/core/RubriqueDefs.h"
#include "duzazore/entry/CRubriqueCategories.h"
#include "kestrom/CMyListState.h"

class CRubriqueTable;

class CRubriqueFieldList {
public:
    // table null: an empty list. markContext: the context field and the
    // fields whose calculations read it carry the context marker.
    CRubriqueFieldList(CRubriqueTable* table, bool markContext);

    void SetContextField(rub::FieldId fieldId) { m_contextFieldId = fieldId; }
    void SetSelectedField(rub::FieldId fieldId) { m_selectedFieldId = fieldId; }
    rub::FieldId SelectedFieldId() const { return m_selectedFieldId; }

    CRubriqueCategories& Categories() { return m_categories; }
    CMyListState& List() { return m_list; }
    void ApplyPreset(int radio);
    void ApplyObjectKind(int objectKind);
    void OnBoxClicked(int boxId, bool checked);
    // The text folded (upper case without accents) becomes the filter; the
    // list is filled again when that changed it.
    void SetFilterText(const std::string& text);
    const std::string& Filter() const { return m_request.filter; }
    // The last (Up) or first row selected; false when the list is empty.
    bool SelectEnd(bool last);
    // The rows as the categories and the filter ask for.
    void Fill();

private:
    void OnListSelection(int row);

    CRubriqueTable* m_table;
    bool m_markContext;
    CRubriqueCategories m_categories;
    CMyListState m_list;
    RubriqueListRequest m_request;
    rub::FieldId m_contextFieldId = 0;
    rub::FieldId m_selectedFieldId = 0;
};
