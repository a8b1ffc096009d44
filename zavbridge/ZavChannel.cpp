/*
 * Creates a channel from a document's settings line, frees it and writes the line back. An empty
 * buffer leaves the channel undecided and "?" marks e-transfer as unused, both without folders;
 * otherwise the folders are set up first, because the stored entries are read from the contracts
 * folder.
 */
#include "zavbridge/ZavChannel.h"

#include <cstring>

#include "zavbridge/CZavLibrary.h"
#include "zavbridge/ClearingText.h"
#include "zavbridge/ContractInfo.h"
#include "zavbridge/SettingsLine.h"
#include "zavbridge/ZavFolders.h"

namespace zav {

ZavChanel* ZavOpenChanel(char* buffer, int size)
{
    if (!ZavInstalled())
        return nullptr;
    auto* channel = new ZavChanel;
    channel->buffer = buffer;
    // A negative size counts as 0, and strnlen stops at the size when the buffer holds no zero.
    channel->bufferSize = buffer ? std::max(size, 0) : 0;
    const std::string text =
        buffer ? std::string(buffer, strnlen(buffer, channel->bufferSize)) : std::string();
    if (buffer && text.empty())
        return channel;
    if (buffer && text.front() == '?') {
        channel->mode = 7;
        return channel;
    }
    const SettingsFields fields = SplitSettingsLine(text);
    SetupChannelFolders(*channel, fields, std::string());
    if (buffer) {
        channel->mode = fields.ownFolders ? 2 : 1;
        channel->clearing = fields.clearing;
    }
    channel->clearing = AppendMissingEntries(channel->clearing, ZavGetContractInfo(channel));
    return channel;
}

void ZavCloseChanel(ZavChanel* channel)
{
    delete channel;
}

namespace {

    bool Fits(const std::optional<std::string>& line, const ZavChanel& channel)
    {
        // The 1 is for the closing zero: a line of 20 bytes needs a bufferSize of 21.
        return line && line->size() + 1 <= static_cast<size_t>(channel.bufferSize);
    }

}  // namespace

bool SettingsLineFits(const ZavChanel& channel)
{
    return !channel.buffer || Fits(FormatSettingsLine(channel), channel);
}

bool ZavSetBufferInfo(ZavChanel* channel)
{
    if (!channel || !channel->buffer)
        return false;
    const std::optional<std::string> line = FormatSettingsLine(*channel);
    if (!Fits(line, *channel))
        return false;
    std::memcpy(channel->buffer, line->c_str(), line->size() + 1);
    return true;
}

bool ZavSetDirContracts(ZavChanel* channel, const std::string& folder)
{
    if (!channel)
        return false;
    // A folder that is not absolute is skipped, yet the line is still written, so true speaks for
    // the line alone.
    if (IsAbsolutePath(folder))
        channel->contractsDir = WithoutClosingSlash(folder);
    return ZavSetBufferInfo(channel);
}

}  // namespace zav
