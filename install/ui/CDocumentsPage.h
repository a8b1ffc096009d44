#pragma once
// The documents-folder page (template 126).
#include "install/ui/CInstallPage.h"

class CDocumentsPageState;
class QLineEdit;

class CDocumentsPage : public CInstallPage {
public:
    CDocumentsPage(CDocumentsPageState& state, QWidget* parent);

private:
    void TakeValues() override;

    CDocumentsPageState& m_state;
    QLineEdit* m_folder;
};
