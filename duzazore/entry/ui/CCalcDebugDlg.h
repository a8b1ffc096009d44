#pragma once
// The trace window (dialog 243): the trace lines, the formula and the box
// that stops the trace of the field.
#include <QDialog>

class CCalcDebugState;
class QCheckBox;

class CCalcDebugDlg : public QDialog {
public:
    CCalcDebugDlg(CCalcDebugState& state, QWidget* parent = nullptr);

    void done(int result) override;

private:
    CCalcDebugState& m_state;
    QCheckBox* m_stop;
};
