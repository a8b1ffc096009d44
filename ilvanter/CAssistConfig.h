#pragma once
// The configuration file that the support server hands out: key=value lines
// naming the welcome page with its SHA-256, the last day the file is valid,
// the texts and size of the main dialog and up to ten remote-support
// programs, each with the SHA-256 of its file.
#include <array>
#include <cstddef>
#include <string>

namespace ilvanter {

struct CProgramEntry {
    std::string windowName;    // read, unused: no other program's window is closed here
    std::string listText;      // the name shown in the list
    std::string downloadPath;  // the program's file on the server, '/' separators
    std::string programHash;   // SHA-256 of that file, hexadecimal
};

constexpr int kProgramSlots = 10;
// The configuration is read whole and never beyond this size.
constexpr size_t kMaxConfigSize = 64 * 1024;

class CAssistConfig {
public:
    // The path on the server for the language letter and debug flag.
    static std::string ConfigPath(char language, bool debug);

    // Reads the whole file; false when it is erroneous. Beyond the file's own
    // rules, a program's file must come with a valid hash and end in a plain
    // name, and a welcome page with its hash, the validity date and slot 1's
    // program are required.
    bool Read(const std::string& text);
    // True when the file is still valid on that day (year * 10000 + month *
    // 100 + day).
    bool ValidOn(int day) const { return day <= validUntil; }
    // Today on this computer's clock, in the same form.
    static int Today();

    const CProgramEntry& Slot(int n) const { return m_slots[n - 1]; }

    std::string welcomeText;
    std::string welcomeHash;  // SHA-256 of the welcome page, hexadecimal
    int validUntil = 0;       // "validuntil=YYYY-MM-DD": the last day; 0 when missing or malformed
    std::string acceptText;   // "\n" already turned into line breaks
    int windowWidth = 0;
    int windowHeight = 0;
    int defaultItem = 1;
    int programCount = 0;  // the highest slot number taken

private:
    bool TakeLine(const std::string& key, const std::string& value);
    bool TakeNumbered(const std::string& key, const std::string& value);
    bool Complete() const;

    std::array<CProgramEntry, kProgramSlots> m_slots;
};

// When key begins with name (without regard to case): the trailing decimal
// digits as n (0 when none; large numbers stay large but never overflow) and
// the rest as prefix.
bool ParseNumberedKey(const std::string& key, const std::string& name, std::string& prefix, int& n);

// The last part of a server path after its last '/'.
std::string LastPart(const std::string& path);
// True for a name that stays in its folder: not empty, not "." or "..", no
// '/' or '\', no control character.
bool IsPlainName(const std::string& name);

}  // namespace ilvanter
