#include "dalvo32/DeliverySettings.h"

#include <array>

#include "dalvo32/Numbers.h"
#include "dalvo32/Paths.h"
#include "dalvo32/TextLines.h"
#include "platform/FileWrite.h"

namespace dalvo {

namespace {

    constexpr const char* kFileName = "profile.ini";
    constexpr const char* kSection = "[Settings]";

    std::string PathIn(const std::string& folder)
    {
        return folder.empty() || folder.back() == '/' ? folder + kFileName : folder + "/" + kFileName;
    }

    bool IsSection(const std::string& line)
    {
        return !line.empty() && line[0] == '[';
    }

}  // namespace

DeliverySettings DeliverySettings::Read(const std::string& settingsFolder)
{
    return FromText(ReadWholeFile(PathIn(settingsFolder)).value_or(std::string()));
}

DeliverySettings DeliverySettings::FromText(const std::string& text)
{
    DeliverySettings settings;
    LineReader lines(text);
    std::string line;
    bool inSection = false;
    while (lines.Next(line)) {
        if (IsSection(line)) {
            inSection = SameName(line, kSection);
            continue;
        }
        const std::optional<KeyValue> kv = SplitKeyValue(line);
        if (!inSection || !kv)
            continue;
        if (kv->key == "FOLDER")
            settings.folder = kv->value;
        else if (kv->key == "DRIVE")
            settings.drive = kv->value;
        else if (kv->key == "MODE")
            settings.mode = kv->value.empty() ? kNone : ReadInt(kv->value);
    }
    return settings;
}

bool DeliverySettings::Write(const std::string& settingsFolder) const
{
    const std::string path = PathIn(settingsFolder);
    const std::string old = ReadWholeFile(path).value_or(std::string());
    const std::string values = std::string(kSection) + "\r\nFolder=" + folder + "\r\nDrive=" + drive +
                               "\r\nMode=" + WriteInt(mode) + "\r\n";
    std::string text;
    bool inSection = false;
    bool written = false;
    LineReader lines(old);
    std::string line;
    while (lines.Next(line)) {
        if (IsSection(line)) {
            inSection = SameName(line, kSection);
            if (inSection && !written) {
                text += values;
                written = true;
            }
            if (inSection)
                continue;
        }
        if (inSection) {
            const std::optional<KeyValue> kv = SplitKeyValue(line);
            if (kv && (kv->key == "FOLDER" || kv->key == "DRIVE" || kv->key == "MODE"))
                continue;
        }
        text += line + "\r\n";
    }
    if (!written)
        text += values;
    return platform::ReplaceFileText(path, text);
}

}  // namespace dalvo
