#pragma once
// Dialog 1647 "Remettre": the standard names of the model's items beside
// their current names, chosen by row or by category.
#include <QDialog>

class CMyListCtrl;
class CRemettreNomsState;

class CRemettreNomsDlg : public QDialog {
public:
    CRemettreNomsDlg(CRemettreNomsState& state, QWidget* parent = nullptr);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RefreshBoxes();

    CRemettreNomsState& m_state;
    CMyListCtrl* m_left;
    CMyListCtrl* m_right;
    bool m_columnsDone = false;
};
