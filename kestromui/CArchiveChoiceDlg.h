#pragma once
// The choice among several archives (4201 on a disk, 4202 in a folder):
// shows a CArchiveChoiceState.
#include "kestromui/CKestromDialog.h"

class CArchiveChoiceState;
class QListWidget;

class CArchiveChoiceDlg : public CKestromDialog {
public:
    CArchiveChoiceDlg(CArchiveChoiceState& state, int templateId, QWidget* parent = nullptr);

    void accept() override;

private:
    CArchiveChoiceState& m_state;
    QListWidget* m_archives;
};
