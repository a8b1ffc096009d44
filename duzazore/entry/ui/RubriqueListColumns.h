#pragma once
// The columns of the item-field lists of the calculation editor and the
// field chooser: a picture column of the value types, then index, number
// and prefix (fixed, right-aligned) and the name (stretched), laid out from
// hidden labels of the dialog's template.
class CMyListCtrl;

// The hidden labels of the columns, children of the list, with the
// template's texts.
void AddRubriqueListLabels(CMyListCtrl* list, int templateId);
// The columns under the labels; once, when the list is first shown.
void SetupRubriqueListColumns(CMyListCtrl* list);
