/*
 * Keeps the access password and the clearing entries of a contracts folder in one file, the
 * password first and a "^" between them. ZavGetContractInfo puts the password into the channel and
 * returns the entries; ZavSetContractInfo writes both back. Both work only while the outside
 * library is loaded.
 */
#include "zavbridge/ContractInfo.h"

#include <fstream>

#include "platform/FileWrite.h"
#include "zavbridge/CZavLibrary.h"
#include "zavbridge/ClearingText.h"
#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavFolders.h"

namespace zav {

namespace {

    constexpr size_t kMaxRead = 8999;

    std::string InfoPath(const ZavChanel& channel)
    {
        return IsAbsolutePath(channel.contractsDir) ? channel.contractsDir + "/TobrinInfo.dat"
                                                    : std::string();
    }

}  // namespace

ContractInfoText ReadContractInfoFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text(kMaxRead, '\0');
    in.read(text.data(), kMaxRead);
    // Cut to what was really read; a missing file gives two empty parts.
    text.resize(static_cast<size_t>(in.gcount()));
    const size_t mark = text.find('^');
    if (mark == std::string::npos)
        return {std::string(), text};
    // "pw^1-DTA:1," splits into "pw" and "1-DTA:1,".
    return {text.substr(0, mark), text.substr(mark + 1)};
}

bool WriteContractInfoFile(const std::string& path, const ContractInfoText& info)
{
    // Without a password, entries holding a "^" (a damaged file's) follow an
    // empty one, or the next read would take their start for a password.
    const bool marked = !info.password.empty() || info.entries.find('^') != std::string::npos;
    return platform::ReplaceFileText(path, marked ? info.password + "^" + info.entries : info.entries);
}

std::string ZavGetContractInfo(ZavChanel* channel)
{
    if (!channel)
        return std::string();
    if (!CZavLibrary::Get().Loaded()) {
        // Keeps a password read earlier from staying in the channel.
        channel->password.clear();
        return std::string();
    }
    const std::string path = InfoPath(*channel);
    ContractInfoText info = path.empty() ? ContractInfoText() : ReadContractInfoFile(path);
    channel->password = info.password;
    return info.entries;
}

bool ZavSetContractInfo(ZavChanel* channel, const std::string& clearing, int merge)
{
    if (!channel || !CZavLibrary::Get().Loaded() || channel->accessRefused)
        return false;
    const std::string path = InfoPath(*channel);
    if (path.empty())
        return false;
    // Merging keeps the stored flags and adds new entries as unused; otherwise the given text
    // replaces everything.
    const std::string text = merge ? MergeUnused(ReadContractInfoFile(path).entries, clearing) : clearing;
    // The password comes from the channel, not the file, so the channel must hold the current one
    // before this call.
    return WriteContractInfoFile(path, {channel->password, text});
}

}  // namespace zav
