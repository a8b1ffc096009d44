#pragma once
// The install-folder page (template 104): the folder, Browse, and OK only
// when the driver's folder check accepts it.
#include "install/ui/CInstallPage.h"

class CFolderPageState;
class QLineEdit;

class CFolderPage : public CInstallPage {
public:
    CFolderPage(CFolderPageState& state, QWidget* parent);

private:
    void TakeValues() override;
    void OnNext() override;
    void Browse();

    CFolderPageState& m_state;
    QLineEdit* m_folder;
};
