#pragma once
// The window of dialog 187 "Propriétés du fichier" over its state.
#include <QDialog>

class CFilePropState;

class CFilePropDlg : public QDialog {
public:
    explicit CFilePropDlg(CFilePropState& state, QWidget* parent = nullptr);
};
