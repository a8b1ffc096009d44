#pragma once
// The insert-disk question (template 131).
#include <QDialog>

class CDiskState;

class CDiskDlg : public QDialog {
public:
    CDiskDlg(CDiskState& state, QWidget* parent = nullptr);
};
