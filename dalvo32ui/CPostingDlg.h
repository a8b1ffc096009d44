#pragma once
// The posting dialog (178): which program generated the series, and
// "&Comptabiliser" to hand it to the accounting files.
#include "dalvo32ui/CDalvoDialog.h"

namespace dalvo {
class CPostingState;
}

class CPostingDlg : public CDalvoDialog {
public:
    explicit CPostingDlg(dalvo::CPostingState& state, QWidget* parent = nullptr);

private:
    // Opens the step's dialog once the event that asked for it has ended,
    // and then the one it hands over to.
    void Open(int step);

    dalvo::CPostingState& m_state;
};
