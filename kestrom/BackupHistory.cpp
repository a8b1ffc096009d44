#include "kestrom/BackupHistory.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/FileWrite.h"

namespace {

constexpr size_t kLineLimit = 998;

bool Pinned(const std::string& entry)
{
    return !entry.empty() && entry[0] == '*';
}

std::string Text(const std::string& keptPath, const std::vector<std::string>& history)
{
    std::string text = keptPath + "\r\n";
    for (const std::string& entry : history)
        text += entry + "\r\n";
    return text;
}

void Write(const std::string& defaultArchive, const std::string& keptPath,
           const std::vector<std::string>& history)
{
    platform::ReplaceFileText(BackupHistoryPath(defaultArchive), Text(keptPath, history));
}

}  // namespace

std::string BackupHistoryPath(const std::string& defaultArchive)
{
    const size_t keep = defaultArchive.size() >= 2 ? defaultArchive.size() - 2 : 0;
    return defaultArchive.substr(0, keep) + "kk";
}

void ParseBackupHistory(const std::string& text, std::string& keptPath, std::vector<std::string>& history)
{
    keptPath.clear();
    history.clear();
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t lf = text.find('\n', at);
        const size_t end = lf == std::string::npos ? text.size() : lf;
        std::string line = text.substr(at, end - at);
        at = lf == std::string::npos ? text.size() : lf + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A longer line goes on as the next one, as a limited read gives it.
        do {
            lines.push_back(line.substr(0, kLineLimit));
            line.erase(0, std::min(line.size(), kLineLimit));
        } while (!line.empty());
    }
    if (lines.empty())
        return;
    keptPath = lines.front();
    for (size_t i = 1; i < lines.size(); ++i) {
        if (!lines[i].empty())
            history.push_back(lines[i]);
    }
}

void ReadBackupHistory(const std::string& defaultArchive, std::string& keptPath,
                       std::vector<std::string>& history)
{
    std::ifstream in(BackupHistoryPath(defaultArchive), std::ios::binary);
    std::stringstream text;
    if (in)
        text << in.rdbuf();
    ParseBackupHistory(text.str(), keptPath, history);
}

void WriteBackupHistory(const std::string& defaultArchive, const std::string& destination)
{
    std::string keptPath;
    std::vector<std::string> old;
    ReadBackupHistory(defaultArchive, keptPath, old);
    std::vector<std::string> history;
    size_t from = 0;
    if (!old.empty() && Pinned(old.front())) {
        history.push_back(old.front());
        from = 1;
    }
    if (history.empty() || history.front() != destination)
        history.push_back(destination);
    for (size_t i = from; i < old.size(); ++i) {
        if (old[i] != destination)
            history.push_back(old[i]);
    }
    Write(defaultArchive, keptPath, history);
}

std::string BackupHistoryWithKeptPath(const std::string& folder, const std::string& defaultArchive,
                                      const std::string& name)
{
    std::string keptPath;
    std::vector<std::string> history;
    ReadBackupHistory(defaultArchive, keptPath, history);
    return Text(folder + name, history);
}

void SetBackupKeptPath(const std::string& folder, const std::string& defaultArchive, const std::string& name)
{
    platform::ReplaceFileText(BackupHistoryPath(defaultArchive),
                              BackupHistoryWithKeptPath(folder, defaultArchive, name));
}

std::string WithoutPin(const std::string& entry)
{
    return Pinned(entry) ? entry.substr(1) : entry;
}
