#pragma once
// The warnings 184 and 189: the caller's document and the exchange file
// disagree about the series posted; OK brings the file in line.
#include "dalvo32ui/CDalvoDialog.h"

namespace dalvo {
class CWarningState;
}

class CWarningDlg : public CDalvoDialog {
public:
    // templateKey: CWarningState's kEarlierTemplate or kUndoneTemplate.
    CWarningDlg(dalvo::CWarningState& state, int templateKey, QWidget* parent = nullptr);
};
