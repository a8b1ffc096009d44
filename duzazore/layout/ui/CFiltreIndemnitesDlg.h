#pragma once
// Dialog 1646 "Filtre sur les indemnités": the filter's edit; OK keeps the
// dialog open on a filter that does not compile.
#include <QDialog>

#include "duzazore/layout/CFiltreIndemnitesState.h"

class QLineEdit;

class CFiltreIndemnitesDlg : public QDialog {
public:
    CFiltreIndemnitesDlg(CFiltreIndemnitesState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CFiltreIndemnitesState& m_state;
    QLineEdit* m_edit;
};
