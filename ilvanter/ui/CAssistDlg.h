#pragma once
// The main dialog (102): the welcome page above, the accept and cancel
// buttons on the left, the program list and its label on the right. It
// closes itself after two minutes in the background.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace ilvanter {

class CAssistState;
class CHtmlStatic;

class CAssistDlg : public QDialog {
public:
    explicit CAssistDlg(CAssistState& state, QWidget* parent = nullptr);

    // One second of the countdown, with whether the dialog is in front.
    void CountdownTick(bool foreground);

private:
    void Build();
    void SizeFromConfiguration();
    void OnAccept();
    void OnChosen(int index);
    void ShowAbout();

    CAssistState& m_state;
    CHtmlStatic* m_text = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_label = nullptr;
    QComboBox* m_list = nullptr;
    QTimer* m_countdown = nullptr;
};

}  // namespace ilvanter
