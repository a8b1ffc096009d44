#pragma once
// The salary import dialog (1610): salary date with its spin, period and
// file with "Parcourir...".
#include <QDialog>

class CImportDuzazoreState;
class QComboBox;
class QLineEdit;

class CImportDuzazoreDlg : public QDialog {
public:
    CImportDuzazoreDlg(CImportDuzazoreState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CImportDuzazoreState& m_state;
    QLineEdit* m_date;
    QComboBox* m_period;
    QLineEdit* m_file;
};
