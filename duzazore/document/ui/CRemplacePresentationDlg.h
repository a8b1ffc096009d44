#pragma once
// Dialog 262: "Oui" replaces the user's presentation by the one imported,
// "Non" adds the imported one; "Compare" shows both in the compare program.
#include <QDialog>

#include "duzazore/document/CRemplacePresentationState.h"

class CRemplacePresentationDlg : public QDialog {
public:
    CRemplacePresentationDlg(CRemplacePresentationState& state, QWidget* parent = nullptr);
};
