#pragma once
// The choice of the employees whose existing salary the import may redo
// (1612): the list, a salary left as made greyed with why, "Tous" and
// "Aucun", erase or replace.
#include <QDialog>

class CImportEmployesState;
class QListWidget;
class QRadioButton;

class CImportEmployesDlg : public QDialog {
public:
    CImportEmployesDlg(CImportEmployesState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CImportEmployesState& m_state;
    QListWidget* m_list;
    QRadioButton* m_erase;
};
