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
};
