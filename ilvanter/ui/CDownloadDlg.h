#pragma once
// The download dialog (129): a block of the chosen program every 10 ms,
// the progress in blocks, and Cancel.
#include <QDialog>

class QProgressBar;
class QTimer;

namespace ilvanter {

class CDownloadState;

class CDownloadDlg : public QDialog {
public:
    explicit CDownloadDlg(CDownloadState& state, QWidget* parent = nullptr);

    // One block: ends the dialog once the download completed or broke off.
    void Step();
    void reject() override;

private:
    CDownloadState& m_state;
    QProgressBar* m_progress;
    QTimer* m_timer;
};

}  // namespace ilvanter
