#pragma once
// The update-ready page (template 121): the last page before an update.
#include "install/pages/CInstallPageState.h"

class CUpdatePageState : public CInstallPageState {
public:
    static constexpr int kTemplate = 121;

    using CInstallPageState::CInstallPageState;
};
