#pragma once
// The success page (template 128): the desktop shortcut and the start at
// the end; Escape does nothing.
#include "install/ui/CInstallPage.h"

class CSuccessPageState;

class CSuccessPage : public CInstallPage {
public:
    CSuccessPage(CSuccessPageState& state, QWidget* parent);

private:
    void OnEscape() override { }
};
