#pragma once
// The Internet problem dialog (131): a warning with the general text, OK,
// and Details, which leaves it as Cancel does.
#include <QDialog>

namespace ilvanter {

class CNetProblemState;

class CNetProblemDlg : public QDialog {
public:
    explicit CNetProblemDlg(const CNetProblemState& state, QWidget* parent = nullptr);
};

}  // namespace ilvanter
