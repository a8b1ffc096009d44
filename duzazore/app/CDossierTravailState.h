#pragma once
// Dialog 260 "Dossier de travail": the working folder and the folder of the
// automatic backups, each with a folder prompt; OK stores both.
#include <string>

#include "platform/DialogState.h"

class CDossierTravailState : public platform::DialogState {
public:
    static constexpr int kTemplate = 260;
    static constexpr int kWorkingEdit = 261;
    static constexpr int kBackupEdit = 262;
    static constexpr int kBrowseWorking = 4;
    static constexpr int kBrowseBackup = 5;
    static constexpr int kHelp = 57670;

    CDossierTravailState(std::string workingFolder, std::string backupFolder);

    std::string m_workingFolder;
    std::string m_backupFolder;

    // The folder prompt of a "Parcourir..." button; true when a folder was
    // chosen and put in its field.
    bool Browse(int button);
    // OK: the working folder becomes the setting and the current folder, the
    // backup folder the shared setting.
    void Apply() const;
};
