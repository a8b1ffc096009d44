#pragma once
// The window of dialog 340 "Ouverture SOS" over its state.
#include <QDialog>

class CSosOpenMruState;
class QListWidget;
class QPushButton;

class CSosOpenDlg : public QDialog {
public:
    explicit CSosOpenDlg(CSosOpenMruState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CSosOpenMruState& m_state;
    QListWidget* m_list;
    QPushButton* m_ok;
};
