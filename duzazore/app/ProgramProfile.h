#pragma once
// The profile section `Settings` of the payroll program, in the current
// user's registry store.
#include <string>

namespace profile {

constexpr const char* kSettingsKey = "Software\\Norvale\\Tobrin-salaires-6\\Settings";

std::string Get(const std::string& name, const std::string& fallback = std::string());
bool Write(const std::string& name, const std::string& value);
void Remove(const std::string& name);

}  // namespace profile
