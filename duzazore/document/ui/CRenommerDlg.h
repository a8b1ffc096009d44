#pragma once
// Dialog 206: a new name for an insurance fund or export model.
#include <QDialog>

class CRenommerState;
class QLineEdit;
class QPushButton;

class CRenommerDlg : public QDialog {
public:
    CRenommerDlg(CRenommerState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    void OnEdited(const QString& text);

    CRenommerState& m_state;
    QLineEdit* m_name;
    QPushButton* m_ok;
};
