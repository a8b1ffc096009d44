#include "kestrom/RegistryStrings.h"

#include <cstring>
#include <string>

#include "kestrom/CFieldArray.h"

namespace {

using platform::Registry;

constexpr size_t kValueBuffer = 500;

std::string Text(const char* s)
{
    return s ? std::string(s) : std::string();
}

// The text of a value as a 500-byte buffer receives it: up to the first zero.
// Larger values do not fit and count as not read.
std::optional<std::string> ReadValueText(platform::RegRoot root, const std::string& key,
                                         const std::string& name)
{
    const auto value = Registry::GetValue(root, key, name);
    if (!value || value->data.size() > kValueBuffer)
        return std::nullopt;
    const size_t zero = value->data.find('\0');
    return zero == std::string::npos ? value->data : value->data.substr(0, zero);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<platform::RegRoot> GetRootKey(const char* name)
{
    const std::string n = Text(name);
    if (n == "HKLM")
        return platform::RegRoot::LocalMachine;
    if (n == "HKCR")
        return platform::RegRoot::ClassesRoot;
    if (n == "HKCU")
        return platform::RegRoot::CurrentUser;
    if (n == "HKU")
        return platform::RegRoot::Users;
    return std::nullopt;
}

int GetRegistryKey(const char* text, CDllString& out)
{
    const CFieldArray fields(Text(text), ",");
    if (fields.size() < 3)
        return 0;
    const auto root = GetRootKey(fields[0].c_str());
    if (!root || !Registry::KeyExists(*root, fields[1]))
        return 0;
    const auto value = ReadValueText(*root, fields[1], fields[2]);
    out = CDllString(value ? *value : std::string());
    return value ? 1 : 0;
}

int SetRegistryText(const char* registryString, const std::string& text)
{
    const CFieldArray fields(Text(registryString), ",");
    if (fields.size() < 3)
        return 0;
    const auto root = GetRootKey(fields[0].c_str());
    if (!root || !Registry::CreateKey(*root, fields[1]))
        return 0;
    return Registry::SetString(*root, fields[1], fields[2], text) ? 1 : 0;
}

int IfRegistryEntry(const char* text)
{
    const CFieldArray fields(Text(text), ",");
    if (fields.size() < 2)
        return 0;
    const auto root = GetRootKey(fields[0].c_str());
    return root && Registry::KeyExists(*root, fields[1]) ? 1 : 0;
}

void ProcessRegistryString(const char* text)
{
    const CFieldArray fields(Text(text), ",");
    if (fields.size() < 5)
        return;
    const auto root = GetRootKey(fields[0].c_str());
    if (!root || !Registry::CreateKey(*root, fields[1]))
        return;
    if (fields[3] == "hex") {
        const std::string& data = fields[4];
        if (data.size() < 8)
            return;
        std::string bytes;
        for (size_t i = 0; i < 8; i += 2) {
            const int hi = HexValue(data[i]);
            const int lo = HexValue(data[i + 1]);
            if (hi < 0 || lo < 0)
                return;
            bytes += static_cast<char>(hi * 16 + lo);
        }
        Registry::SetValue(*root, fields[1], fields[2], {platform::kRegBinary, bytes});
        return;
    }
    Registry::SetString(*root, fields[1], fields[2], fields[4]);
}

int SeachRegistryKey(const char* text, const char* name, const char* wanted, CDllString& out)
{
    const std::string t = Text(text);
    const CFieldArray fields(t, ",");
    if (fields.size() < 2)
        return 0;
    const auto root = GetRootKey(fields[0].c_str());
    if (!root || !Registry::KeyExists(*root, fields[1]))
        return 0;
    const auto value = ReadValueText(*root, fields[1], Text(name));
    if (value && *value == Text(wanted)) {
        out = CDllString(t);
        return 1;
    }
    for (const std::string& sub : Registry::SubKeys(*root, fields[1])) {
        if (SeachRegistryKey((t + "\\" + sub).c_str(), name, wanted, out))
            return 1;
    }
    return 0;
}

int RemoveRegistryKey(const char* text)
{
    const CFieldArray fields(Text(text), ",");
    if (fields.size() < 3)
        return 0;
    const auto root = GetRootKey(fields[0].c_str());
    if (!root || !Registry::KeyExists(*root, fields[1]))
        return 1;
    // An empty subkey name names no subkey: the key itself is never removed here.
    if (fields[2].find_first_not_of('\\') != std::string::npos) {
        Registry::DeleteTree(*root, fields[1] + "\\" + fields[2]);
    }
    return 1;
}
