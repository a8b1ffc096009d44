#pragma once
// "Données d'un employé" (dialog 148): "Editer" or "Consulter" the data of
// an employee who has data saved for the month.
#include <QDialog>

class CEmplDataChoiceState;

class CEmplDataChoiceDlg : public QDialog {
public:
    CEmplDataChoiceDlg(CEmplDataChoiceState& state, QWidget* parent = nullptr);

private:
    void Choose(bool consult);

    CEmplDataChoiceState& m_state;
};
