#pragma once
// The registry of the programs: keys with values, kept in one file per root.
// HKLM and HKCR live in the machine folder (writable by administrators only),
// HKCU and HKU in the user's profile folder. Key and value names compare
// without regard to case and keep the case they were created with. Every
// change locks the root's file, reads it, and replaces it atomically, so that
// several processes may write at once without losing a value.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class RegRoot { LocalMachine, ClassesRoot, CurrentUser, Users };

// Value types, numbered as stored registry data is numbered elsewhere.
enum RegType : uint32_t { kRegString = 1, kRegBinary = 3, kRegDword = 4 };

struct RegValue {
    uint32_t type = kRegString;
    std::string data;  // raw bytes; a string keeps the terminating zero it was given
};

class Registry {
public:
    // The file holding a root.
    static std::string StorePath(RegRoot root);

    // Key paths are names separated by '\'; empty names are skipped and the
    // empty path is the root itself. An empty value name is the default value.
    static bool KeyExists(RegRoot root, const std::string& key);
    // Creates the key and its missing parents; true when it exists afterwards.
    // Keys more than 64 names deep are refused.
    static bool CreateKey(RegRoot root, const std::string& key);
    // Fails when the key is missing.
    static bool SetValue(RegRoot root, const std::string& key, const std::string& name,
                         const RegValue& value);
    static std::optional<RegValue> GetValue(RegRoot root, const std::string& key, const std::string& name);
    static bool DeleteValue(RegRoot root, const std::string& key, const std::string& name);

    // Names of the subkeys and of the values, in the order they were created;
    // empty when the key is missing.
    static std::vector<std::string> SubKeys(RegRoot root, const std::string& key);
    static std::vector<std::string> ValueNames(RegRoot root, const std::string& key);

    // Deletes a key without subkeys (a key with subkeys, a missing key and the
    // root are refused).
    static bool DeleteKey(RegRoot root, const std::string& key);
    // Deletes a key with everything below it.
    static bool DeleteTree(RegRoot root, const std::string& key);

    // Convenience forms: a string is stored with its terminating zero.
    static bool SetString(RegRoot root, const std::string& key, const std::string& name,
                          const std::string& text);
    static std::optional<std::string> GetString(RegRoot root, const std::string& key,
                                                const std::string& name);
    static bool SetDword(RegRoot root, const std::string& key, const std::string& name, uint32_t value);
    static std::optional<uint32_t> GetDword(RegRoot root, const std::string& key, const std::string& name);
};

}  // namespace platform
