#pragma once
// The previous-installation page (template 122): update the copy found or
// install elsewhere.
#include "install/ui/CInstallPage.h"

class CPreviousInstallPageState;

class CPreviousInstallPage : public CInstallPage {
public:
    CPreviousInstallPage(CPreviousInstallPageState& state, QWidget* parent);
};
