/*
 * Fills a field list from the recently used fields or from the table's field enumeration, as the
 * request decides. Both ways build their rows in AddRow, which splits the name into columns,
 * stores the field id as the row's value and asks GetRubriqueFieldIcon for the picture. Once the
 * rows are in their final order, FillRubriqueListCtrl looks for the formerly selected field by its
 * id, because row positions do not survive a refill.
 */
#include "duzazore/entry/RubriqueListFill.h"

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/shell/UiTextHelpers.h"
#include "kestrom/CMyListState.h"

namespace {

constexpr int kContextualCount = 20;
constexpr int kAllKinds = rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase;
constexpr uint32_t kAllRequestBits = 0xFFFFFFFF;
constexpr uint32_t kFieldBits = 0xFFFFF;

// The part before the first colon (with it) and the part after it; a name
// without colon is all name.
void SplitAtColon(const std::string& name, std::string& prefix, std::string& rest)
{
    // The colon stays with the prefix: "Ind:Salaire horaire" gives "Ind:" and "Salaire horaire".
    const size_t colon = name.find(':');
    if (colon == std::string::npos) {
        prefix.clear();
        rest = name;
        return;
    }
    prefix = name.substr(0, colon + 1);
    rest = name.substr(colon + 1);
}

// A filter with a prefix part (a colon after its first character) asks the
// name's prefix to hold it; the name part must hold the rest.
bool PassesFilterText(const std::string& displayName, const std::string& filter)
{
    // Only the name is folded here; the filter must arrive folded already, or its lower-case
    // letters would match nothing.
    std::string folded = displayName;
    StringToUpperNoAccent(folded);
    std::string namePrefix;
    std::string nameRest;
    SplitAtColon(folded, namePrefix, nameRest);
    const size_t colon = filter.find(':');
    // "IND:SAL" accepts "Ind:Salaire horaire", since "IND" is found in the prefix and "SAL" in the
    // name. "IND:" alone leaves an empty name part, which every name contains, so the prefix
    // decides.
    if (colon != std::string::npos && colon > 0) {
        if (namePrefix.find(filter.substr(0, colon)) == std::string::npos)
            return false;
        return nameRest.find(filter.substr(colon + 1)) != std::string::npos;
    }
    return nameRest.find(filter) != std::string::npos;
}

void AddRow(CRubriqueTable& table, CRubrique& item, rub::FieldId fieldId, const std::string& index,
            rub::FieldId contextFieldId, bool markContext, CMyListState& list)
{
    const std::string name = item.GetName(fieldId | rub::FieldId(rub::kNameWithPrefix));
    std::string prefix;
    std::string rest;
    SplitAtColon(name, prefix, rest);
    if (!prefix.empty())
        prefix += ' ';
    const int row = list.AddItem({index, item.GetFieldNum(rub::SubFieldOf(fieldId)), prefix, rest});
    list.SetItemValue(row, fieldId | rub::FieldId(rub::kNameWithPrefix));
    list.SetItemCheck(row, GetRubriqueFieldIcon(table, item, fieldId, contextFieldId, markContext));
}

void FillContextual(CRubriqueTable& table, rub::FieldId contextFieldId, bool markContext, CMyListState& list)
{
    rub::FieldId fields[kContextualCount] = {};
    table.GetRecentFields(kContextualCount, fields, kAllKinds, kAllRequestBits,
                          rub::NumberOf(contextFieldId));
    // The array starts zeroed, so the first 0 marks the end of the fields found; an id without an
    // item also ends the list. The index column counts from 0 here, in the order the fields were
    // returned, and no sort follows.
    for (int i = 0; i < kContextualCount; ++i) {
        CRubrique* item = fields[i] != 0 ? table.FindByNumber(fields[i]) : nullptr;
        if (item == nullptr)
            break;
        AddRow(table, *item, fields[i], std::to_string(i), contextFieldId, markContext, list);
    }
}

void FillEnumerated(CRubriqueTable& table, rub::FieldId contextFieldId, bool markContext, CMyListState& list,
                    int kindMask, uint32_t requestWord, const std::string& filter)
{
    CRubrique* cursor = nullptr;
    rub::FieldId fieldId = 0;
    int count = 0;
    // A null cursor and field 0 start the enumeration; each call moves both on, so neither may be
    // changed in the loop.
    while (table.GetNextField(cursor, fieldId, kindMask, requestWord)) {
        // Counting before the filter keeps each field's place in the enumeration as its index: if
        // only the first and third fields pass, their rows read 1 and 3.
        ++count;
        if (!filter.empty() &&
            !PassesFilterText(cursor->GetName(fieldId | rub::FieldId(rub::kNameWithPrefix)), filter))
            continue;
        AddRow(table, *cursor, fieldId, std::to_string(count), contextFieldId, markContext, list);
    }
    // Sorting moves rows, so the selection is cleared after it and the caller then selects by
    // field id.
    list.SortByKey(false);
    list.SelectItem(-1);
}

}  // namespace

int GetRubriqueFieldIcon(CRubriqueTable& table, CRubrique& item, rub::FieldId fieldId,
                         rub::FieldId contextFieldId, bool markContext)
{
    // Ids may carry flags such as the prefix flag above the low 20 bits; both sides lose them
    // before being compared.
    const rub::FieldId field = rub::FieldId(uint32_t(fieldId) & kFieldBits);
    const rub::FieldId context = rub::FieldId(uint32_t(contextFieldId) & kFieldBits);
    if (markContext && context != 0) {
        if (field == context)
            return kContextIcon;
        CCalcul* calcul = nullptr;
        if (item.GetCalcul(field, calcul) && calcul != nullptr) {
            // The dependency list ends at -1, which is tested before masking, as the masked value
            // would no longer be -1. A null list counts as no dependencies.
            for (const int32_t* d = calcul->GetDependencies(&table, field); d != nullptr && *d != -1; ++d) {
                if (rub::FieldId(uint32_t(*d) & kFieldBits) == context)
                    return kContextIcon;
            }
        }
    }
    return FieldKindToImage(item.GetValueType(field));
}

void FillRubriqueListCtrl(CRubriqueTable& table, rub::FieldId contextFieldId, bool markContext,
                          rub::FieldId selectedFieldId, CMyListState& list,
                          const RubriqueListRequest& request)
{
    list.RemoveAll(true);
    // Three cases: with no masks and no filter the recent fields are shown; with a filter alone,
    // such as "SAL", all kinds and all request bits are searched; otherwise the masks narrow the
    // enumeration and the filter applies within them.
    if (request.IsContextual())
        FillContextual(table, contextFieldId, markContext, list);
    else if (request.kindMask == 0 && request.requestWord <= 0)
        FillEnumerated(table, contextFieldId, markContext, list, kAllKinds, kAllRequestBits, request.filter);
    else
        FillEnumerated(table, contextFieldId, markContext, list, request.kindMask,
                       uint32_t(request.requestWord), request.filter);
    const rub::FieldId selected = rub::FieldId(uint32_t(selectedFieldId) & kFieldBits);
    for (int row = 0; row < list.GetCount(); ++row) {
        // A selected id of 0 means no field, so no row is chosen for it.
        if (rub::FieldId(uint32_t(list.GetItemValue(row)) & kFieldBits) == selected && selected != 0) {
            list.SelectItem(row);
            break;
        }
    }
    list.EndUpdate();
}
