#pragma once
// The list of the payment orders to write (dialog 221), resizable and
// placed where it was last closed: the orders with their marks, the counts
// and totals of each file, the buttons that write them.
#include <QDialog>

class CDTAListState;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class CDTAListDlg : public QDialog {
public:
    CDTAListDlg(CDTAListState& state, QWidget* parent = nullptr);

    // Remembers the dialog's place and size.
    void done(int result) override;

private:
    void FillRows();
    void Update();
    void OnCellClicked(int row, int column);

    CDTAListState& m_state;
    QTableWidget* m_list;
    QLineEdit* m_date;
    QLabel* m_dtaCount;
    QLabel* m_dtaTotal;
    QLabel* m_opaeCount;
    QLabel* m_opaeTotal;
    QPushButton* m_dta;
    QPushButton* m_opae;
    QPushButton* m_cancel;
};
