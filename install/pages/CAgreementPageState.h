#pragma once
// The licence agreement page (template 127): the agreement text and, when
// the script gives a confirmation text, a box that must be ticked before
// "Oui" is enabled.
#include <string>
#include <vector>

#include "install/pages/CInstallPageState.h"

class CAgreementPageState : public CInstallPageState {
public:
    static constexpr int kTemplate = 127;

    using CInstallPageState::CInstallPageState;

    std::vector<std::string> lines;
    std::string confirmation;

    // The lines, each preceded by a line break.
    std::string Text() const;
    bool HasConfirmation() const { return !confirmation.empty(); }
    // Whether "Oui" is enabled with the box ticked or not.
    bool YesEnabled(bool ticked) const { return !HasConfirmation() || ticked; }
};
