#pragma once
// The window of the suite's open dialog (129/130): the documents' list with
// the new-year button below it, OK and Cancel at the right.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace quillfen {
class CSuiteOpenState;
}

class CSuiteOpenDlg : public QDialog {
public:
    explicit CSuiteOpenDlg(quillfen::CSuiteOpenState& state, QWidget* parent = nullptr);

private:
    void OnOk();

    quillfen::CSuiteOpenState& m_state;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
};
