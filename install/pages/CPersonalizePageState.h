#pragma once
// The personalisation page (template 109): the user's name and company, and
// the rule a name must pass.
#include <string>

#include "install/pages/CInstallPageState.h"

class CPersonalizePageState : public CInstallPageState {
public:
    static constexpr int kTemplate = 109;
    static constexpr int kMaxText = 40;
    static constexpr int kRefused = 41012;

    using CInstallPageState::CInstallPageState;

    std::string name;
    std::string company;

    // A name of more than five characters with fewer than five that are not
    // letters, holding none of the product's own names (strings 40011 to
    // 40013) in any case.
    static bool NameAccepted(const std::string& name, const CInstallMessages& messages);
};
