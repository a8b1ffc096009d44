#pragma once
// The choice of the accounting file (174) for the entries of a date, with
// its period; "&Parcourir..." picks the file and confirms at once.
#include "dalvo32ui/CDalvoDialog.h"

class QLineEdit;

namespace dalvo {
class CComptaFileState;
}

class CComptaFileDlg : public CDalvoDialog {
public:
    explicit CComptaFileDlg(dalvo::CComptaFileState& state, QWidget* parent = nullptr);

private:
    void Browse();
    // The remote box ticked: after 1100 and the way of delivery (261), the
    // package of the remote accounting file is chosen in the folder given.
    void ChooseRemote();
    bool Remote() const;
    void Confirm();
    void ShowPeriod();

    dalvo::CComptaFileState& m_state;
    QLineEdit* m_file = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QCheckBox* m_provisional = nullptr;
    QCheckBox* m_remote = nullptr;
};
