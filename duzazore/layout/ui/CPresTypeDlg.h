#pragma once
// Dialog 178 "Type de présentation": the kind and period radio buttons;
// OK and "Aide", no cancel.
#include <QDialog>

#include "duzazore/layout/CPresTypeState.h"

class QButtonGroup;

class CPresTypeDlg : public QDialog {
public:
    CPresTypeDlg(CPresTypeState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CPresTypeState& m_state;
    QButtonGroup* m_kinds;
    QButtonGroup* m_periods;
};
