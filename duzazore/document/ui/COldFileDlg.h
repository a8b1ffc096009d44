#pragma once
// The question before opening a file of an older version (dialog 278): the
// warning icon, the two texts and OK / Annuler.
#include <QDialog>

class COldFileDlgState;

class COldFileDlg : public QDialog {
public:
    COldFileDlg(const COldFileDlgState& state, QWidget* parent = nullptr);
};
