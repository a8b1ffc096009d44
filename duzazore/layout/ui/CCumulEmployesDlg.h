#pragma once
// Dialog 169 "Cumul sur les employés": five radio buttons.
#include <QDialog>

#include "duzazore/layout/CCumulEmployesState.h"

class QButtonGroup;

class CCumulEmployesDlg : public QDialog {
public:
    CCumulEmployesDlg(CCumulEmployesState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CCumulEmployesState& m_state;
    QButtonGroup* m_choices;
};
