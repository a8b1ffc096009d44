#pragma once
// The success page (template 128): the desktop-shortcut and start-at-end
// choices, each offered only when the script gives its lines.
#include <string>
#include <vector>

#include "install/pages/CInstallPageState.h"

class CSuccessPageState : public CInstallPageState {
public:
    static constexpr int kTemplate = 128;

    using CInstallPageState::CInstallPageState;

    int desktopIcon = 0;
    int autoLaunch = 0;
    std::vector<std::string> desktopLines;  // [DESKTOPICON]
    std::vector<std::string> launchLines;   // [AUTOLAUNCH]

    // The boxes' texts; empty when the box is hidden.
    std::string DesktopBox() const { return desktopLines.size() >= 4 ? desktopLines[0] : std::string(); }
    std::string LaunchBox() const { return launchLines.size() == 2 ? launchLines[0] : std::string(); }
};
