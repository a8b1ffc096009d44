#pragma once
// The window of dialog 259 over its state: the models to choose from.
#include <QDialog>

class CModelChoiceState;

class CModelChoiceDlg : public QDialog {
public:
    explicit CModelChoiceDlg(CModelChoiceState& state, QWidget* parent = nullptr);
};
