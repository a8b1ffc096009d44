#pragma once
// The licence agreement page (template 127): "Oui" ends it with OK, "Non"
// is Cancel with its question.
#include "install/ui/CInstallPage.h"

class CAgreementPageState;

class CAgreementPage : public CInstallPage {
public:
    CAgreementPage(CAgreementPageState& state, QWidget* parent);
};
