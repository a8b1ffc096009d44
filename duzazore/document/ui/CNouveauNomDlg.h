#pragma once
// Dialog 207: the name of a new insurance fund or export model.
#include <QDialog>

class CNouveauNomState;
class QLineEdit;
class QPushButton;

class CNouveauNomDlg : public QDialog {
public:
    CNouveauNomDlg(CNouveauNomState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    void OnEdited(const QString& text);

    CNouveauNomState& m_state;
    QLineEdit* m_name;
    QPushButton* m_ok;
};
