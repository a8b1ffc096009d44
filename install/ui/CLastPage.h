#pragma once
// The last page (template 129): where the program and its examples are, and
// the button to the maker's page; Escape does nothing.
#include "install/ui/CInstallPage.h"

class CLastPageState;

class CLastPage : public CInstallPage {
public:
    CLastPage(CLastPageState& state, QWidget* parent);

private:
    void OnEscape() override { }
};
