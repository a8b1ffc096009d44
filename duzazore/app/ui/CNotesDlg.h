#pragma once
// The window of dialog 254 "Notes" over its state: the text, read only,
// its "Copier" button and, when asked for, the box that marks it as read.
// Its place and size are kept.
#include <QDialog>

class CNotesState;
class QCheckBox;

class CNotesDlg : public QDialog {
public:
    explicit CNotesDlg(CNotesState& state, QWidget* parent = nullptr);
    void done(int result) override;

private:
    void OnCopy();
    void OnOk();

    CNotesState& m_state;
    QCheckBox* m_readMark;
};
