#pragma once
// The window of dialog 108 "Nouvelle gestion de salaires" over its state:
// the year and the name of the new payroll file.
#include <QDialog>

class CNewDuzazoreState;
class QComboBox;
class QLineEdit;
class QPushButton;

class CNewDuzazoreDlg : public QDialog {
public:
    explicit CNewDuzazoreDlg(CNewDuzazoreState& state, QWidget* parent = nullptr);

private:
    void OnYear(int index);
    void OnNameEdited(const QString& text);
    void OnBrowse();
    // "Créer" and "Parcourir..." for the name as it stands.
    void UpdateButtons();

    CNewDuzazoreState& m_state;
    QComboBox* m_years;
    QLineEdit* m_name;
    QPushButton* m_browse;
    QPushButton* m_create;
};
