#pragma once
// The window of dialog 179 "Nouvelle gestion de salaires" over its state:
// the next year's file, its year and the box that keeps the year's data.
#include <QDialog>

class CNewYearState;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class CNewYearDlg : public QDialog {
public:
    explicit CNewYearDlg(CNewYearState& state, QWidget* parent = nullptr);

private:
    void OnBrowse();
    void OnAccept();

    CNewYearState& m_state;
    QLineEdit* m_path;
    QSpinBox* m_year;
    QCheckBox* m_keep;
    QPushButton* m_create;
};
