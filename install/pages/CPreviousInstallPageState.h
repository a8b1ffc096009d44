#pragma once
// The previous-installation page (template 122): update the copy found or
// install elsewhere. The script's warning ([KILLDIRSTEXT], for an update
// that deletes folders) shows while updating is chosen; without one there
// is nothing to warn of, as an update keeps the user's files.
#include <string>

#include "install/pages/CInstallPageState.h"

class CPreviousInstallPageState : public CInstallPageState {
public:
    static constexpr int kTemplate = 122;
    enum Choice : int { kNone = -1, kUpdate = 0, kElsewhere = 1 };

    using CInstallPageState::CInstallPageState;

    std::string product;
    std::string folder;
    std::string warning;  // empty: no warning
    int choice = kUpdate;

    bool WarningShown() const { return !warning.empty() && choice != kElsewhere; }
};
