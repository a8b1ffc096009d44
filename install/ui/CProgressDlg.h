#pragma once
// The progress window (template 130): laid out like a page without buttons;
// the copy lets it repaint between blocks, and drops input meanwhile.
#include <QDialog>

#include "platform/DialogView.h"

class CProgressState;
class QLabel;
class QProgressBar;

class CProgressDlg : public QDialog, public platform::DialogView {
public:
    explicit CProgressDlg(CProgressState& state, QWidget* parent = nullptr);

    void Refresh() override;
    void Pump() override;
    int RunModal(int tickMs, const std::function<int()>& tick) override;
    // The window cannot be closed by the user.
    void reject() override { }

private:
    CProgressState& m_state;
    QLabel* m_file;
    QLabel* m_folder;
    QProgressBar* m_bar;
};
