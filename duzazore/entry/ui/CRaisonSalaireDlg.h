#pragma once
// Dialog 223 "Raison de salaire": the company's salary reasons, each edited
// in the edit below the list.
#include <QDialog>

class CRaisonSalaireState;
class QLineEdit;
class QListWidget;

class CRaisonSalaireDlg : public QDialog {
public:
    CRaisonSalaireDlg(CRaisonSalaireState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    void Refresh();

    CRaisonSalaireState& m_state;
    QListWidget* m_list;
    QLineEdit* m_edit;
    bool m_refreshing = false;
};
