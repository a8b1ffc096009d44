// Reads arbitrary bytes as a received BVR file and splits it twice into one
// folder: each split writes every group planned, as a ".v11" file holding the
// group as received with its ".info" note; the second split takes new names
// and leaves the first one's files as they were; nothing else is left behind.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "fuzz/FuzzInput.h"
#include "zavbridge/BvrReception.h"
#include "zavbridge/BvrSplitPlan.h"

namespace {

// The folder's files by name, with their content.
std::map<std::string, std::string> ReadFolder(const std::string& folder)
{
    std::map<std::string, std::string> files;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        abort();
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            files[name] = fuzzinput::ReadFile(folder + "/" + name);
    }
    closedir(dir);
    return files;
}

void Empty(const std::string& folder)
{
    for (const auto& file : ReadFolder(folder))
        unlink((folder + "/" + file.first).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string received = fuzzinput::TempPath("zavreceived");
    static const std::string folder = fuzzinput::TempFolder("zavreceived");
    if (!fuzzinput::WriteInput(received, data, size))
        return 0;
    Empty(folder);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto none = [](const std::string&) { return false; };
    const auto groups = zav::PlanBvrSplit(bytes, none);
    const int count = static_cast<int>(groups.size());

    if (zav::SplitReceivedFile(received, folder) != count)
        abort();
    const auto first = ReadFolder(folder);
    if (first.size() != 2 * groups.size())
        abort();
    for (const zav::BvrFile& group : groups) {
        const auto file = first.find(group.name);
        if (file == first.end() || file->second != group.content || !first.count(group.name + ".info"))
            abort();
    }

    if (zav::SplitReceivedFile(received, folder) != count)
        abort();
    const auto second = ReadFolder(folder);
    if (second.size() != 4 * groups.size())
        abort();
    std::map<std::string, int> copies;
    for (const auto& file : first) {
        const auto same = second.find(file.first);
        if (same == second.end() || same->second != file.second)
            abort();
    }
    for (const auto& file : second) {
        if (!first.count(file.first) && file.first.size() > 4 &&
            file.first.compare(file.first.size() - 4, 4, ".v11") == 0)
            ++copies[file.second];
    }
    for (const zav::BvrFile& group : groups) {
        if (copies[group.content]-- <= 0)
            abort();
    }
    return 0;
}
