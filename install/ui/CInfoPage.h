#pragma once
// The information page (template 133): Escape ends it with Cancel without
// the quit question.
#include "install/pages/CInstallPageState.h"
#include "install/ui/CInstallPage.h"

class CInfoPageState;

class CInfoPage : public CInstallPage {
public:
    CInfoPage(CInfoPageState& state, QWidget* parent);

private:
    void OnEscape() override { done(CInstallPageState::kCancel); }
};
