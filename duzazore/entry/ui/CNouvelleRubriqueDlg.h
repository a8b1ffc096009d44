#pragma once
// Dialog 244 "Nouvelle rubrique": the name of a new allowance or deduction
// and how its amount is built.
#include <QDialog>

class CNouvelleRubriqueState;
class QComboBox;

class CNouvelleRubriqueDlg : public QDialog {
public:
    CNouvelleRubriqueDlg(CNouvelleRubriqueState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    // The display rules after every change.
    void Refresh();

    CNouvelleRubriqueState& m_state;
    QComboBox* m_bases;
    bool m_refreshing = false;
};
