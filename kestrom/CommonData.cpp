#include "kestrom/CommonData.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "kestrom/FileHelpers.h"
#include "platform/FileLock.h"
#include "platform/SpecialFolders.h"

namespace {

constexpr int kLineBuffer = 2999;  // 2998 characters and the closing zero

std::string Text(const char* s)
{
    return s ? std::string(s) : std::string();
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

void StripLineEnd(std::string& line)
{
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

// One line of any length, without its line end; false at the end of the file.
bool ReadLine(FILE* f, std::string& line)
{
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(f)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

// A new file of its own beside path ("<name>_<process>_<n>"), never one that
// another writer made; nullptr when none can be created.
FILE* CreateTempBeside(const std::string& path, std::string& temp)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            FILE* f = fdopen(fd, "w");
            if (!f) {
                close(fd);
                unlink(temp.c_str());
            }
            return f;
        }
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

bool Put(FILE* f, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), f) == text.size();
}

}  // namespace

CDllString CommonAppDataPath(const char* relativePath)
{
    std::string relative = Text(relativePath);
    const std::string common = platform::CommonAppDataFolder();
    if (!common.empty()) {
        for (char& c : relative) {
            if (c == '\\')
                c = '/';
        }
        return CDllString(common + (common.back() == '/' ? "" : "/") + relative);
    }
    std::string folder = platform::ProgramFolder();
    const size_t cut = relative.find_last_of("\\/");
    return CDllString(folder + "/" + (cut == std::string::npos ? relative : relative.substr(cut + 1)));
}

CDllString GetCommonData(const char* key, const char* relativePath)
{
    const std::string prefix = Text(key) + ": ";
    const std::string path = CommonAppDataPath(relativePath).str();
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return CDllString();
    char buffer[kLineBuffer];
    std::string result;
    while (std::fgets(buffer, sizeof buffer, f)) {
        std::string line = buffer;
        if (StartsWith(line, prefix)) {
            line.erase(0, prefix.size());
            StripLineEnd(line);
            result = line;
            break;
        }
    }
    std::fclose(f);
    return CDllString(result);
}

void SetCommonData(const char* key, const char* value, const char* relativePath)
{
    const std::string prefix = Text(key) + ": ";
    const std::string relative = Text(relativePath);
    const std::string path = CommonAppDataPath(relativePath).str();
    int depth = 0;
    for (char c : relative)
        depth += (c == '\\' || c == '/') ? 1 : 0;

    if (!platform::CommonAppDataFolder().empty())
        CreateAllDirectory(path.c_str(), 1, 0, depth);

    // Writers of the file take turns: each reads the file that the one before
    // it left, so no writer copies from a file being replaced.
    const platform::FileLock lock(path + ".lock");
    if (!lock.IsLocked())
        return;
    std::string temp;
    FILE* out = CreateTempBeside(path, temp);
    if (!out)
        return;
    const std::string replacement = prefix + Text(value) + "\r\n";
    bool replaced = false;
    bool ok = true;
    if (FILE* in = std::fopen(path.c_str(), "r")) {
        std::string line;
        while (ok && ReadLine(in, line)) {
            if (StartsWith(line, prefix)) {
                ok = Put(out, replacement);
                replaced = true;
            } else {
                ok = Put(out, line + "\r\n");
            }
        }
        ok = ok && !std::ferror(in);
        std::fclose(in);
    }
    if (ok && !replaced)
        ok = Put(out, replacement);
    ok = std::fflush(out) == 0 && ok;
    ok = fsync(fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    // The old file is replaced only by a complete new one.
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0)
        unlink(temp.c_str());
}
