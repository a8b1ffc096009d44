#pragma once
// The settings line a channel writes into its document's buffer
// (Windows-1252): "?" for a document that does not use e-transfer; else the
// clearing entries, then ";"-separated the contracts folder (kept only with
// the document's own folders, the line then beginning with "*"), the BVR
// folder and the payments folder.
#include <optional>
#include <string>

namespace zav {

struct ZavChanel;

struct SettingsFields {
    bool ownFolders = false;  // the line begins with "*"
    std::string clearing;
    // Native UTF-8 paths, as the line names them.
    std::string contractsDir;
    std::string bvrDir;
    std::string paymentsDir;
};

SettingsFields SplitSettingsLine(const std::string& line);

// The line of the channel; nothing when a folder cannot be stored in it (it
// holds ";" or a character without a Windows-1252 form).
std::optional<std::string> FormatSettingsLine(const ZavChanel& channel);

}  // namespace zav
