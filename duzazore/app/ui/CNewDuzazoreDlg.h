#pragma once
// The window of dialogs 108 and 1608 "Nouvelle gestion de salaires" over
// their state: the year, the periods and the name of the new payroll file.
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
    QComboBox* m_periods;
    QLineEdit* m_name;
    QPushButton* m_browse;
    QPushButton* m_create;
};
