#pragma once
// The window of the suite's new-year dialog (131/132): the years to create
// in a drop-down list, OK, Cancel and help.
#include <QDialog>

namespace quillfen {
class CSuiteNewYearState;
}

class CSuiteNewYearDlg : public QDialog {
public:
    explicit CSuiteNewYearDlg(quillfen::CSuiteNewYearState& state, QWidget* parent = nullptr);
};
