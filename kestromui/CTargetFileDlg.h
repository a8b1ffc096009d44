#pragma once
// The restore's target dialog (4098, or 4200 for a known archive): shows a
// CRestoreTargetState. The target list appears once the first painting has
// asked whether a missing source folder is to be created.
#include "kestromui/CKestromDialog.h"

class CRestoreTargetState;

class CTargetFileDlg : public CKestromDialog {
public:
    CTargetFileDlg(CRestoreTargetState& state, int templateId, QWidget* parent = nullptr);

    void accept() override;
    // The question of the first painting, then the target list shows.
    void FirstPaint();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Browse();
    void Refill();

    CRestoreTargetState& m_state;
    QComboBox* m_targets;
    bool m_painted = false;
};
