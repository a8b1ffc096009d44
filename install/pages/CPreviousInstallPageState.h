#pragma once
// The previous-installation page (template 122): update the copy found or
// install elsewhere; the warning shows while updating is chosen.
#include <string>

#include "install/pages/CInstallPageState.h"

class CPreviousInstallPageState : public CInstallPageState {
public:
    static constexpr int kTemplate = 122;
    enum Choice : int { kNone = -1, kUpdate = 0, kElsewhere = 1 };

    using CInstallPageState::CInstallPageState;

    std::string product;
    std::string folder;
    std::string warning;  // empty keeps the window's own text
    int choice = kUpdate;

    bool WarningShown() const { return choice != kElsewhere; }
};
