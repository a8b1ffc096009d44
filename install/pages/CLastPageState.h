#pragma once
// The last page (template 129): where the program and the examples are, and
// the button that opens the maker's web page when the script names one.
#include <string>

#include "install/pages/CInstallPageState.h"

class CLastPageState : public CInstallPageState {
public:
    static constexpr int kTemplate = 129;

    using CInstallPageState::CInstallPageState;

    std::string programFolder;
    std::string examplesFolder;  // empty hides its line
    std::string webAddress;      // without its scheme
    std::string information;
    std::string buttonText;

    // "http://" and the address; empty without one.
    std::string Address() const { return webAddress.empty() ? std::string() : "http://" + webAddress; }
    bool ButtonShown() const { return !webAddress.empty(); }
};
