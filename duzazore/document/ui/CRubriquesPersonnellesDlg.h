#pragma once
// Dialog 246 "Rubriques personnelles": the personal items an older file
// brought (number, tab, name), two texts, the link to the support page,
// "Copier" for the whole list and OK.
#include <QDialog>

class CRubriquesPersonnellesState;

class CRubriquesPersonnellesDlg : public QDialog {
public:
    CRubriquesPersonnellesDlg(CRubriquesPersonnellesState& state, QWidget* parent = nullptr);
};
