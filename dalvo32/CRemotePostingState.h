#pragma once
// Dialog 261: how the package of a remote posting leaves this station. In:
// the message, the removable volumes and the choice stored last (mode,
// drive, folder). Out: the mode and the destination (resultPath, ending
// with "/"; unchanged for e-mail), and the drive and folder to store.
#include <string>
#include <vector>

#include "dalvo32/DalvoHelp.h"
#include "dalvo32/DeliverySettings.h"
#include "platform/DialogState.h"

namespace dalvo {

class CRemotePostingState : public platform::DialogState {
public:
    static constexpr int kTemplate = kDialogHelp + 261;
    static constexpr int kDrives = 201;
    static constexpr int kText = 1072;
    static constexpr int kDriveMode = 400;
    static constexpr int kMailMode = 401;
    static constexpr int kFolderMode = 402;
    static constexpr int kFolder = 260;
    static constexpr int kBrowse = 1027;
    // The message shown for a folder that fails the test.
    static constexpr int kBadFolder = 26100260;
    // The folder browser's title.
    static constexpr int kChooseFolder = 2022;

    // The station's removable volumes.
    CRemotePostingState();

    // The drive list when a drive is the way, the folder edit and its
    // browse button when a folder is.
    bool DrivesEnabled() const { return mode == DeliverySettings::kDrive; }
    bool FolderEnabled() const { return mode == DeliverySettings::kFolder; }
    // OK needs a way, and the drive or the folder it names.
    bool OkEnabled() const;
    // The drive stored last, as the selected row; -1 when it is not there.
    int StoredDrive() const;
    // OK: the drive and folder are stored; false after message 26100260 when
    // the folder way names a folder that fails the test.
    bool Confirm();
    // Runs the dialog with the message and the way stored in the settings
    // folder, and stores the way chosen: false when cancelled.
    static bool Choose(const std::string& message, const std::string& settingsFolder,
                       CRemotePostingState& choice);
    // An absolute folder of at least two characters without "//" after
    // them, in which a file of a unique name can be created and removed.
    static bool FolderPasses(const std::string& folder);

    std::vector<std::string> drives;
    std::string message;
    int mode = DeliverySettings::kNone;  // its radio button: 400 + mode
    int selectedDrive = -1;
    std::string drive;
    std::string folder;
    std::string resultPath;
};

}  // namespace dalvo
