#pragma once
// The About box (100): the program's icon, its version and its maker.
#include <QDialog>

namespace ilvanter {

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace ilvanter
