#include "duzazore/core/PayrollHelpers.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <random>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "duzazore/core/TextUtil.h"
#include "kestrom/CommonData.h"
#include "kestrom/RegistryStrings.h"

namespace {

bool EndsWithSeparator(const std::string& s)
{
    return !s.empty() && (s.back() == '/' || s.back() == '\\');
}

// A stored Windows path keeps its backslashes; a path of this machine gets '/'.
char SeparatorFor(const std::string& s)
{
    return s.find('\\') != std::string::npos && s.find('/') == std::string::npos ? '\\' : '/';
}

std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool IsExecutableFile(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string& BackupFolder()
{
    static std::string folder;
    return folder;
}

}  // namespace

const std::string& GetBackupFolder()
{
    std::string& folder = BackupFolder();
    folder = GetCommonValue("BackupDir");
    if (folder.empty()) {
        CDllString value;
        GetRegistryKey(kBackupDirRegistry, value);
        folder = value.str();
    }
    // The file holds the folder with a backslash at its end (a lone one for
    // none); older versions wrote '/'. Either reads, and the folder ends with
    // the separator its own path uses.
    if (EndsWithSeparator(folder))
        folder.pop_back();
    if (!folder.empty())
        folder += SeparatorFor(folder);
    return folder;
}

void SetBackupFolder(const char* folder)
{
    std::string& stored = BackupFolder();
    stored = folder ? folder : "";
    // Other programs read this file: an empty folder is a lone backslash.
    if (!EndsWithSeparator(stored))
        stored += '\\';
    SetCommonValue("BackupDir", stored.c_str());
}

std::string GetCommonValue(const char* key)
{
    return GetCommonData(key, kPayrollSettingsFile).str();
}

void SetCommonValue(const char* key, const char* value)
{
    SetCommonData(key, value, kPayrollSettingsFile);
}

int FindCompareProgram(std::string& out)
{
    CDllString value;
    GetRegistryKey(kCompareProgramRegistry, value);
    out = Trim(value.str());
    if (out.empty())
        return 0;
    if (out.find('/') != std::string::npos)
        return IsExecutableFile(out) ? 1 : 0;
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "";
    for (size_t start = 0; start <= dirs.size();) {
        size_t colon = dirs.find(':', start);
        if (colon == std::string::npos)
            colon = dirs.size();
        const std::string dir = dirs.substr(start, colon - start);
        // An empty entry would mean the current folder: never searched.
        if (!dir.empty() && dir[0] == '/' && IsExecutableFile(dir + "/" + out)) {
            out = dir + "/" + out;
            return 1;
        }
        start = colon + 1;
    }
    return 0;
}

void MakeRandomIdent(std::string& out)
{
    // Seeded once per run from the system's random source, so that two
    // programs started in the same second do not make the same identifiers.
    static std::mutex mutex;
    static std::mt19937 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937(seed);
    }()};

    std::lock_guard<std::mutex> lock(mutex);
    out.assign(8, ' ');
    for (char& c : out) {
        const uint32_t r = generator() & 0x7FFF;  // 0 to 32,767
        const uint32_t v = r * 32 / 32767;        // 0 to 32; 32 only for 32,767
        c = v <= 25 ? char('A' + v) : char('1' + (v - 26));
    }
}

int GetPipeField(std::string& out, const std::string& list, int n)
{
    out.clear();
    if (n < 0)
        return 0;
    size_t start = 0;
    for (; n > 0; --n) {
        const size_t bar = list.find('|', start);
        if (bar == std::string::npos)
            return 0;
        start = bar + 1;
    }
    const size_t bar = list.find('|', start);
    out = list.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    return 1;
}

void SetPipeField(const std::string& value, std::string& list, int n)
{
    if (n < 0)
        return;
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t bar = list.find('|', start);
        fields.push_back(list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    if (fields.size() <= size_t(n))
        fields.resize(size_t(n) + 1);
    fields[size_t(n)] = value;
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            joined += '|';
        joined += fields[i];
    }
    list = std::move(joined);
}

void KeepDigits(std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    text = std::move(digits);
}

int CheckAvsDigit(const std::string& number)
{
    if (number.empty())
        return 0;
    for (char c : number)
        if (c < '0' || c > '9')
            return 0;
    int sum = 0;
    int weight = 3;
    for (size_t i = number.size() - 1; i-- > 0;) {
        sum += (number[i] - '0') * weight;
        weight = 4 - weight;
    }
    const int check = (10 - sum % 10) % 10;
    return number.back() - '0' == check ? 1 : 0;
}

void ReplaceAllText(std::string& text, const char* find, const char* replacement)
{
    if (!find || !*find)
        return;
    StringReplaceAll(text, find, replacement ? replacement : "");
}

void FindInsertedText(const std::string& oldText, const std::string& newText, std::string& out, int& start,
                      int& end)
{
    out.clear();
    start = 0;
    end = int(newText.size());

    // The common beginning; the quotes of the new text up to and including
    // its first different character tell whether the insertion point lies
    // inside a quoted text.
    size_t common = 0;
    int quotes = 0;
    while (common < newText.size()) {
        if (newText[common] == '"')
            ++quotes;
        if (common >= oldText.size() || oldText[common] != newText[common])
            break;
        ++common;
    }
    start = int(common);
    if (quotes % 2)
        return;

    // The common end, not reaching back into the common beginning.
    size_t oldEnd = oldText.size();
    while (end > start && oldEnd > common) {
        --end;
        --oldEnd;
        if (newText[size_t(end)] != oldText[oldEnd])
            break;
    }
    out = newText.substr(size_t(start), size_t(end - start));
}

int IsValidPostalCode(const std::string& text)
{
    if (text.empty())
        return 1;
    if (text.size() != 4 || text[0] == '0')
        return 0;
    for (char c : text)
        if (c < '0' || c > '9')
            return 0;
    return 1;
}
