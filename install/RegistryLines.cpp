/*
 * Carries out the comma-separated registry lines of an install script as reads and writes of the
 * platform's store. Both ways cut the line into fields and turn the first into a root through
 * RegistryRoot, and a line failing either step leaves the store as it was. Writing then creates
 * the key and chooses the form of the value by the type field.
 */
#include "install/RegistryLines.h"

#include <cstring>

#include "install/CSplitArray.h"

std::optional<platform::RegRoot> RegistryRoot(const std::string& name)
{
    if (name == "HKLM")
        return platform::RegRoot::LocalMachine;
    if (name == "HKCR")
        return platform::RegRoot::ClassesRoot;
    if (name == "HKCU")
        return platform::RegRoot::CurrentUser;
    if (name == "HKU")
        return platform::RegRoot::Users;
    return std::nullopt;
}

bool ReadRegistryLine(const std::string& line, std::string& value)
{
    const CSplitArray fields(line, ",");
    if (fields.GetSize() < 3)
        return false;
    const auto root = RegistryRoot(fields.GetAt(0));
    if (!root)
        return false;
    const auto read = platform::Registry::GetValue(*root, fields.GetAt(1), fields.GetAt(2));
    if (!read)
        return false;
    // strlen stops at the first zero byte, so a stored terminator does not end up in the text;
    // value changes only on success.
    value = read->data.substr(0, std::strlen(read->data.c_str()));
    return true;
}

namespace {

// The four bytes of eight lower-case hexadecimal digits; nothing otherwise.
std::optional<std::string> HexBytes(const std::string& data)
{
    static const std::string digits = "0123456789abcdef";
    if (data.size() < 8)
        return std::nullopt;
    std::string bytes;
    // Digits after the eighth are ignored; "01020000" gives the bytes 1, 2, 0, 0.
    for (size_t i = 0; i < 8; i += 2) {
        const size_t high = digits.find(data[i]);
        const size_t low = digits.find(data[i + 1]);
        if (high == std::string::npos || low == std::string::npos)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// A value of four bytes, whatever its type, as a little-endian number.
std::optional<uint32_t> FourByteValue(platform::RegRoot root, const std::string& key, const std::string& name)
{
    const auto value = platform::Registry::GetValue(root, key, name);
    if (!value || value->data.size() != 4)
        return std::nullopt;
    uint32_t v = 0;
    // Starts at the highest byte: 1, 2, 0, 0 gives 2 * 256 + 1 = 513.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(value->data[static_cast<size_t>(i)]);
    return v;
}

}  // namespace

void WriteRegistryLine(const std::string& line)
{
    const CSplitArray fields(line, ",");
    if (fields.GetSize() < 5)
        return;
    const auto root = RegistryRoot(fields.GetAt(0));
    const std::string& key = fields.GetAt(1);
    const std::string& name = fields.GetAt(2);
    const std::string& type = fields.GetAt(3);
    const std::string& data = fields.GetAt(4);
    if (!root || !platform::Registry::CreateKey(*root, key))
        return;
    if (type == "hex") {
        // Bad digits write no value, though the key has been created by now.
        if (const auto bytes = HexBytes(data))
            platform::Registry::SetValue(*root, key, name, platform::RegValue{platform::kRegBinary, *bytes});
    } else if (type == "inc") {
        // A value that is not four bytes long counts as missing and starts again at 1; 0xFFFFFFFF
        // wraps to 0.
        const auto current = FourByteValue(*root, key, name);
        platform::Registry::SetDword(*root, key, name, current ? *current + 1 : 1);
    } else {
        platform::Registry::SetString(*root, key, name, data);
    }
}
