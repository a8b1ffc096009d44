#pragma once
// The user's name and company shown at the top of the folder pages.
#include <string>

struct CPersonalData {
    bool shown = false;
    std::string name;
    std::string company;

    // The texts of the two labels and two values: all empty when not shown.
    std::string NameLabel(const std::string& label) const { return shown ? label : std::string(); }
    std::string Name() const { return shown ? name : std::string(); }
    std::string Company() const { return shown ? company : std::string(); }
};
