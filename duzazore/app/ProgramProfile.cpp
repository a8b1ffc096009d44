#include "duzazore/app/ProgramProfile.h"

#include "platform/Registry.h"

namespace profile {

using platform::Registry;
using platform::RegRoot;

std::string Get(const std::string& name, const std::string& fallback)
{
    const auto value = Registry::GetString(RegRoot::CurrentUser, kSettingsKey, name);
    return value ? *value : fallback;
}

bool Write(const std::string& name, const std::string& value)
{
    return Registry::CreateKey(RegRoot::CurrentUser, kSettingsKey) &&
           Registry::SetString(RegRoot::CurrentUser, kSettingsKey, name, value);
}

void Remove(const std::string& name)
{
    Registry::DeleteValue(RegRoot::CurrentUser, kSettingsKey, name);
}

}  // namespace profile
