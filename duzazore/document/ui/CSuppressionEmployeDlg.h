#pragma once
// Dialog 103 "Suppression d'un employé": the name of the employee about to
// be deleted and a warning; "Annuler" is the default button.
#include <QDialog>

class CSuppressionEmployeState;

class CSuppressionEmployeDlg : public QDialog {
public:
    CSuppressionEmployeDlg(CSuppressionEmployeState& state, QWidget* parent = nullptr);
};
