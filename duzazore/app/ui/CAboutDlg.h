#pragma once
// The window of dialog 100, the about box: the program's icon in a raised
// frame beside its name, versions and a link to the maker's web site.
#include <QDialog>

class CAboutState;

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(CAboutState& state, QWidget* parent = nullptr);
};
