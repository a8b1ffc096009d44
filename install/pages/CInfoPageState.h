#pragma once
// The information page (template 133): lines shown at the end of a network
// installation. Escape ends it without the quit question.
#include <string>
#include <vector>

#include "install/pages/CInstallPageState.h"

class CInfoPageState : public CInstallPageState {
public:
    static constexpr int kTemplate = 133;

    using CInstallPageState::CInstallPageState;

    std::vector<std::string> lines;

    // The lines, each followed by a line feed.
    std::string Text() const;
};
