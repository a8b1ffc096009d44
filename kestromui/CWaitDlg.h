#pragma once
// The progress window (templates 201 to 205): shows a CWaitState, which
// holds every rule. Cancel and Escape only tell the state; the window stays
// until its owner closes it.
#include <QDialog>

#include "platform/DialogView.h"

class CWaitState;
class QLabel;
class QPushButton;
class CWaitBar;

class CWaitDlg : public QDialog, public platform::DialogView {
public:
    explicit CWaitDlg(CWaitState& state, QWidget* parent = nullptr);

    void Refresh() override;
    void Pump() override;
    int RunModal(int tickMs, const std::function<int()>& tick) override;

    // Cancel, the Escape key: the state remembers it.
    void reject() override;
    // The OK command does nothing.
    void accept() override { }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* AddLabel(int control, int lines);

    CWaitState& m_state;
    QLabel* m_operation = nullptr;
    QLabel* m_secondLine = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_steps = nullptr;
    QLabel* m_icon = nullptr;
    CWaitBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
};
