#pragma once
// The window of dialog 1652 "Messages NORVALE" over its state; closing it
// in any way is the "User" button. Its place and size are kept.
#include <QDialog>

class CSupportMsgState;
class QLineEdit;
class QPlainTextEdit;

class CSupportMsgDlg : public QDialog {
public:
    explicit CSupportMsgDlg(CSupportMsgState& state, QWidget* parent = nullptr);
    void reject() override;
    void done(int result) override;

private:
    // Saves, then closes with the answer; stays open when saving failed.
    void End(int answer);

    CSupportMsgState& m_state;
    QLineEdit* m_initials;
    QPlainTextEdit* m_internal;
    QPlainTextEdit* m_public;
    QPlainTextEdit* m_history;
};
