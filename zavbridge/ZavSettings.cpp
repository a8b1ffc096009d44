#include "zavbridge/ZavSettings.h"

#include "platform/Registry.h"

namespace zav {

namespace {

    const char* const kSetupKey = "Software\\Norvale\\Tobrin ZAV\\Setup";
    const char* const kDatesKey = "Software\\Norvale\\Tobrin ZAV\\Settings";

    using platform::Registry;
    using platform::RegRoot;

    bool Write(const char* key, const std::string& name, const std::string& text)
    {
        return Registry::CreateKey(RegRoot::CurrentUser, key) &&
               Registry::SetString(RegRoot::CurrentUser, key, name, text);
    }

}  // namespace

std::string ReadSetting(const char* name)
{
    if (auto text = Registry::GetString(RegRoot::CurrentUser, kSetupKey, name))
        return *text;
    return ReadMachineSetting(name);
}

bool WriteSetting(const char* name, const std::string& text)
{
    return Write(kSetupKey, name, text);
}

std::string ReadMachineSetting(const char* name)
{
    return Registry::GetString(RegRoot::LocalMachine, kSetupKey, name).value_or(std::string());
}

std::string ReadReceptionDate(const std::string& contract)
{
    return Registry::GetString(RegRoot::CurrentUser, kDatesKey, contract).value_or(std::string());
}

bool WriteReceptionDate(const std::string& contract, const std::string& date)
{
    return Write(kDatesKey, contract, date);
}

}  // namespace zav
