/*
 * Works out where a channel's files live and keeps the folder lists in the settings. An absolute
 * path from the settings line goes before the default, which comes from the settings and gains a
 * subfolder when a document name is given. Lists are ';'-separated with the preferred folder in
 * front, so the defaults read the first entry and storing writes the current folder first.
 */
#include "zavbridge/ZavFolders.h"

#include <algorithm>

#include "kestrom/FileHelpers.h"
#include "platform/SpecialFolders.h"
#include "zavbridge/CZavLibrary.h"
#include "zavbridge/SettingsLine.h"
#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavSettings.h"

namespace zav {

namespace {

    const char* const kDefaultContracts = "Dravel Contracts";

    std::string FirstFolder(const std::string& value)
    {
        return value.substr(0, value.find_first_of(";\r\n"));
    }

    // The first working folder, with the document's folder name appended.
    std::string WorkingFolder(const std::string& name)
    {
        std::string folder = WithoutClosingSlash(FirstFolder(ReadSetting(kWorkingDir)));
        if (!IsAbsolutePath(folder))
            return std::string();
        // Keeps the name from being added twice: "/w/Doc_kes" with the name "Doc_kes" stays as it
        // is. The size test comes first because compare throws for a start beyond the end.
        const bool endsWithName = folder.size() >= name.size() &&
                                  folder.compare(folder.size() - name.size(), name.size(), name) == 0;
        if (!name.empty() && !endsWithName)
            folder += "/" + name;
        return folder;
    }

    // "Dravel Contracts" beside the first working folder, created and
    // remembered; empty without an absolute working folder.
    std::string DefaultContractsFolder()
    {
        std::string working = FirstFolder(ReadSetting(kWorkingDir));
        if (!IsAbsolutePath(working))
            return std::string();
        // Removes a closing '/', or else a letter of the last folder's name, which the next line
        // cuts off anyway: "/home/work/" and "/home/work" both lead to "/home/Dravel Contracts".
        working.pop_back();
        const std::string folder = working.substr(0, working.rfind('/') + 1) + kDefaultContracts;
        platform::MakeFolders(folder);
        WriteSetting(kContractsDir, folder);
        return folder;
    }

    // Fills a folder that is still empty. A path from the settings line is used without adding the
    // name, and with no absolute working folder either, the folder stays empty and nothing is
    // created.
    void SetupFolder(std::string& folder, const std::string& field, const std::string& name)
    {
        if (!folder.empty())
            return;
        folder = IsAbsolutePath(field) ? WithoutClosingSlash(field) : WorkingFolder(name);
        if (!folder.empty())
            platform::MakeFolders(folder);
    }

}  // namespace

bool IsAbsolutePath(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

std::string WithoutClosingSlash(const std::string& path)
{
    // A path made of slashes alone becomes "/", so the root remains an absolute path.
    const size_t last = path.find_last_not_of('/');
    if (last == std::string::npos)
        return path.empty() ? path : "/";
    return path.substr(0, last + 1);
}

std::vector<std::string> SplitFolderList(const std::string& value)
{
    std::vector<std::string> entries;
    size_t start = 0;
    while (start < value.size()) {
        size_t end = value.find_first_of(";\n", start);
        if (end == std::string::npos)
            end = value.size();
        std::string entry = value.substr(start, end - start);
        // Without the CR of a CR LF and without closing '/'s.
        while (entry.size() > 1 && (entry.back() == '\r' || entry.back() == '/'))
            entry.pop_back();
        // An empty entry ends the list: "/a;;/b" yields "/a" alone.
        if (entry.empty())
            break;
        entries.push_back(entry);
        start = end + 1;
    }
    return entries;
}

void SetupChannelFolders(ZavChanel& channel, const SettingsFields& fields, const std::string& name)
{
    // Comes before the library check, so the document's contracts folder is taken over even when
    // the library is not loaded; the other folders and the creating of folders depend on it.
    if (IsAbsolutePath(fields.contractsDir))
        channel.contractsDir = WithoutClosingSlash(fields.contractsDir);
    if (!CZavLibrary::Get().Loaded())
        return;
    // With "/c" in the settings and the name "Doc_kes" the folder becomes "/c/Doc_kes".
    // DefaultContractsFolder steps in when the stored one is not absolute.
    if (channel.contractsDir.empty()) {
        std::string folder = WithoutClosingSlash(FirstFolder(ReadSetting(kContractsDir)));
        if (!IsAbsolutePath(folder))
            folder = DefaultContractsFolder();
        if (!folder.empty() && !name.empty())
            folder += "/" + name;
        channel.contractsDir = folder;
    }
    SetupFolder(channel.bvrDir, fields.bvrDir, name);
    SetupFolder(channel.paymentsDir, fields.paymentsDir, name);
    if (!channel.contractsDir.empty())
        platform::MakeFolders(channel.contractsDir);
}

void ZavGetDirectories(std::vector<std::string>& out, const std::string& current, int contracts)
{
    out.clear();
    const std::vector<std::string> entries =
        SplitFolderList(ReadSetting(contracts ? kContractsDir : kWorkingDir));
    auto listed = [&out](const std::string& folder) {
        return std::find(out.begin(), out.end(), folder) != out.end();
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        if (!listed(entry) && IsAbsolutePath(entry) && TestDir(entry.c_str()))
            out.push_back(entry);
        // Puts current right after the first stored entry: "/a;/b" with current "/c" gives "/a",
        // "/c", "/b" when the stored folders exist. Current itself is not tested for existence,
        // and with nothing stored it is added after the loop.
        if (i == 0 && !current.empty() && !listed(current))
            out.push_back(current);
    }
    if (!current.empty() && !listed(current))
        out.push_back(current);
}

bool ZavStoreDirectories(const std::vector<std::string>& folders, const std::string& current, int contracts)
{
    // A folder holding a separator would come back as two entries, so it is left out.
    auto storable = [](const std::string& folder) {
        return !folder.empty() && folder.find_first_of(";\r\n") == std::string::npos;
    };
    // In front, because FirstFolder takes the first entry as the default: "/a" and "/b" with
    // current "/b" are stored as "/b;/a;".
    std::string value = storable(current) ? current + ";" : std::string();
    for (const std::string& folder : folders) {
        if (folder != current && storable(folder))
            value += folder + ";";
    }
    return WriteSetting(contracts ? kContractsDir : kWorkingDir, value);
}

std::string DocumentFolderName(const std::string& documentPath)
{
    // Without a separator npos + 1 wraps to 0 and the whole text is the name. Just the last dot is
    // replaced: "/docs/May.1.kes" gives "May.1_kes".
    std::string name = documentPath.substr(documentPath.find_last_of("/\\") + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name[dot] = '_';
    return name;
}

}  // namespace zav
