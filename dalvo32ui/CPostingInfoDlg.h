#pragma once
// The note after a posting (187): the accounting files the entries were
// prepared for, and the box not to show it again.
#include "dalvo32ui/CDalvoDialog.h"

namespace dalvo {
class CPostingInfoState;
}

class CPostingInfoDlg : public CDalvoDialog {
public:
    explicit CPostingInfoDlg(dalvo::CPostingInfoState& state, QWidget* parent = nullptr);

    // However it closes, the box's state is kept.
    void done(int result) override;

private:
    dalvo::CPostingInfoState& m_state;
    QCheckBox* m_noMore = nullptr;
};
