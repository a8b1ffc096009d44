/*
 * Turns the program's two registry values into a host with a port and a PEM key; an unset value
 * comes back as an empty string, which callers test for.
 */
#include "ilvanter/AssistSettings.h"

#include "platform/Registry.h"

namespace ilvanter {

std::string ServerSetting()
{
    const auto value = platform::Registry::GetString(platform::RegRoot::LocalMachine, kSettingsKey, "Server");
    return value ? *value : std::string();
}

ServerAddress ParseServer(const std::string& setting)
{
    ServerAddress address;
    address.host = setting;
    // The last colon divides host from port: "host:8080" gives port 8080, while "host:99999" still
    // gives "host" but keeps 80.
    const size_t colon = setting.rfind(':');
    if (colon == std::string::npos)
        return address;
    address.host = setting.substr(0, colon);
    const std::string digits = setting.substr(colon + 1);
    // With one to five digits and nothing else, stoi below cannot throw.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return address;
    const int port = std::stoi(digits);
    if (port >= 1 && port <= 65535)
        address.port = static_cast<uint16_t>(port);
    return address;
}

std::string PublicKeySetting()
{
    const auto value =
        platform::Registry::GetString(platform::RegRoot::LocalMachine, kSettingsKey, "PublicKey");
    // A value that already has a PEM header must not be wrapped twice.
    if (!value || value->empty() || value->find("-----BEGIN") != std::string::npos)
        return value.value_or(std::string());
    return "-----BEGIN PUBLIC KEY-----\n" + *value + "\n-----END PUBLIC KEY-----\n";
}

}  // namespace ilvanter
