#pragma once
// The fill of the salary-item field lists shared by the calculation editor
// and the field chooser: one row per field (index, number text, name prefix,
// name; the picture of its value type; the field id with the prefix flag as
// value), narrowed by a request (kind mask, request word, filter text).
#include <string>

#include "duzazore/core/RubriqueDefs.h"

class CMyListState;
class CRubrique;
class CRubriqueTable;

// The picture of the context marker.
constexpr int kContextIcon = 10;

// The list request: the kinds, the request word of the field enumeration and
// the filter text (folded to upper case without accents; a name part, or a
// prefix part, a colon and a name part).
struct RubriqueListRequest {
    int kindMask = 0;
    int requestWord = 0;
    std::string filter;

    // The contextual list: the best-scored fields by recent use.
    bool IsContextual() const { return kindMask == 0 && requestWord <= 0 && filter.empty(); }
};

// The context marker when asked for and the field is the context field or
// its calculation reads it; otherwise the picture of its value type.
int GetRubriqueFieldIcon(CRubriqueTable& table, CRubrique& item, rub::FieldId fieldId,
                         rub::FieldId contextFieldId, bool markContext);

// Refills the list and selects the row of the selected field.
void FillRubriqueListCtrl(CRubriqueTable& table, rub::FieldId contextFieldId, bool markContext,
                          rub::FieldId selectedFieldId, CMyListState& list,
                          const RubriqueListRequest& request);
