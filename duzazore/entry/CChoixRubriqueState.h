#pragma once
// The field chooser (dialog 1650): one value of one salary item picked from
// the list of the item fields, narrowed by the category boxes and by the
// text of the filter edit. The presentation designer opens it for the field
// of a graphic object, whose kind sets the categories first.
#include "duzazore/core/RubriqueDefs.h"
#include "duzazore/entry/CRubriqueFieldList.h"
#include "platform/DialogState.h"

class CRubriqueTable;

class CChoixRubriqueState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1650;
    static constexpr int kList = 1003;
    static constexpr int kFilter = 261;
    static constexpr int kFilterLabel = 1215;

    // table null: an empty list.
    explicit CChoixRubriqueState(CRubriqueTable* table);

    // Runs the chooser on the table for a designer object kind (506 to 514)
    // and the object's field (0: none). True after OK, fieldId then holding
    // the field chosen (0 when no row was selected); untouched otherwise.
    static bool Choose(CRubriqueTable& table, int objectKind, rub::FieldId& fieldId);

    // Given by the caller before the dialog opens.
    rub::FieldId m_contextFieldId = 0;
    int m_objectKind = 0;

    // The context field becomes the selection; the object kind's preset.
    void Open();

    // The categories, the filter edit 261 and the list 1003.
    CRubriqueFieldList& Fields() { return m_fields; }
    // Up (true) or Down in the filter edit: the last or the first row.
    void OnFilterKey(bool up) { m_fields.SelectEnd(up); }
    // The result: the selected row's field (0 for none).
    rub::FieldId SelectedFieldId() const { return m_fields.SelectedFieldId(); }

private:
    CRubriqueFieldList m_fields;
};
