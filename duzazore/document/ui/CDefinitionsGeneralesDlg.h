#pragma once
// Dialog 253 "Définitions générales": three boxes.
#include <QDialog>

class CDefinitionsGeneralesState;

class CDefinitionsGeneralesDlg : public QDialog {
public:
    CDefinitionsGeneralesDlg(CDefinitionsGeneralesState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CDefinitionsGeneralesState& m_state;
};
