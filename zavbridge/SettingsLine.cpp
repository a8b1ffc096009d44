/*
 * Turns a settings line into its fields and a channel back into a line; both directions share one
 * field order and must change together. Folders are UTF-8 in memory and Windows-1252 in the line.
 */
#include "zavbridge/SettingsLine.h"

#include "platform/Cp1252.h"
#include "zavbridge/ZavChanel.h"

namespace zav {

namespace {

    // Moves start past the ';'. After the last field start lies beyond the end, so a short line
    // gives empty fields: "a;b" yields "a", "b", then empty texts.
    std::string Field(const std::string& line, size_t& start)
    {
        if (start > line.size())
            return std::string();
        size_t end = line.find(';', start);
        if (end == std::string::npos)
            end = line.size();
        std::string field = line.substr(start, end - start);
        start = end + 1;
        return field;
    }

    std::optional<std::string> Stored(const std::string& folder)
    {
        const std::string text = platform::Utf8ToCp1252(folder);
        // Converting back and comparing catches a character that Windows-1252 would lose.
        if (folder.find(';') != std::string::npos || platform::Cp1252ToUtf8(text) != folder)
            return std::nullopt;
        return text;
    }

}  // namespace

SettingsFields SplitSettingsLine(const std::string& line)
{
    SettingsFields fields;
    fields.ownFolders = !line.empty() && line.front() == '*';
    size_t start = fields.ownFolders ? 1 : 0;
    fields.clearing = Field(line, start);
    fields.contractsDir = platform::Cp1252ToUtf8(Field(line, start));
    fields.bvrDir = platform::Cp1252ToUtf8(Field(line, start));
    fields.paymentsDir = platform::Cp1252ToUtf8(Field(line, start));
    return fields;
}

std::optional<std::string> FormatSettingsLine(const ZavChanel& channel)
{
    if (channel.mode == 7)
        return std::string("?");
    const bool own = channel.mode == 2;
    // A shared contracts folder is left as an empty field, so the next opening takes it from the
    // settings.
    auto contracts = Stored(own ? channel.contractsDir : std::string());
    auto bvr = Stored(channel.bvrDir);
    auto payments = Stored(channel.paymentsDir);
    if (!contracts || !bvr || !payments)
        return std::nullopt;
    return std::string(own ? "*" : "") + channel.clearing + ";" + *contracts + ";" + *bvr + ";" + *payments;
}

}  // namespace zav
