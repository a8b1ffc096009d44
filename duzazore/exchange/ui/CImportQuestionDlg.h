#pragma once
// The salary import's question about an employee not found (258): "Oui",
// "Oui pour tous", "Non".
#include <QDialog>

class CImportQuestionState;

class CImportQuestionDlg : public QDialog {
public:
    CImportQuestionDlg(CImportQuestionState& state, QWidget* parent = nullptr);
};
