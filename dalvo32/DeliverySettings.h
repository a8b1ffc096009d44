#pragma once
// How remote postings leave this station: the way chosen last (removable
// drive, e-mail or another folder) with its drive and folder, kept in
// "profile.ini" (section "Settings") of a settings folder.
#include <string>

namespace dalvo {

struct DeliverySettings {
    static constexpr int kNone = -1;
    static constexpr int kDrive = 0;
    static constexpr int kMail = 1;
    static constexpr int kFolder = 2;

    std::string folder;
    std::string drive;
    int mode = kNone;

    // The values of the folder's "profile.ini"; the defaults for those it
    // does not hold.
    static DeliverySettings Read(const std::string& settingsFolder);
    // The same from the file's text.
    static DeliverySettings FromText(const std::string& text);
    // Replaces the three values in one step, keeping the file's other lines;
    // false when it could not be written.
    bool Write(const std::string& settingsFolder) const;
};

}  // namespace dalvo
