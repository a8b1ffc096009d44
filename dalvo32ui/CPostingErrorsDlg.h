#pragma once
// The faulty entries of a series (183): every entry with its errors below
// it in red; "Suivante" selects the entry of the next error.
#include "dalvo32ui/CDalvoDialog.h"

namespace dalvo {
class CPostingErrorsState;
}

class CPostingErrorsDlg : public CDalvoDialog {
public:
    explicit CPostingErrorsDlg(dalvo::CPostingErrorsState& state, QWidget* parent = nullptr);

private:
    void Next();

    dalvo::CPostingErrorsState& m_state;
    CMyListCtrl* m_list = nullptr;
};
