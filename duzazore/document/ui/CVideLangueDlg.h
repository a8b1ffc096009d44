#pragma once
// Dialog 250 "Vider une langue": the Italian and English boxes.
#include <QDialog>

class CVideLangueState;

class CVideLangueDlg : public QDialog {
public:
    CVideLangueDlg(CVideLangueState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CVideLangueState& m_state;
};
