#pragma once
// The update-ready page (template 121).
#include "install/ui/CInstallPage.h"

class CUpdatePageState;

class CUpdatePage : public CInstallPage {
public:
    CUpdatePage(CUpdatePageState& state, QWidget* parent);
};
