#pragma once
// The restore's source dialog (4097): a mounted removable medium, or another
// archive picked from the program's archives found on disk and the backups'
// destinations, typed or browsed. Automatic backups are never offered.
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CRestoreSourceState : public platform::DialogState {
public:
    static constexpr int kTemplate = 4097;
    enum Kind { kVolume = 0, kChosenFile = 2 };
    enum Control {
        kHelp = 1000,
        kBrowse = 1009,
        kArchives = 1015,
        kVolumes = 1016,
        kFloppyA = 1201,
        kFloppyB = 1202,
        kOther = 1203
    };

    int m_kind = kVolume;
    std::string m_extension;
    // The proposed archive, and the one chosen for kind 2.
    std::string m_archivePath;

    std::vector<std::string> m_history;
    // The archive list and the text of its edit field.
    std::vector<std::string> m_archives;
    std::string m_archive;
    // The removable media mounted, and the one chosen for kind 0: the
    // archive is looked for there under its proposed name, where a backup
    // onto that medium writes it.
    std::vector<std::string> m_volumes;
    std::string m_volume;

    // Reads the destinations beside the proposed archive and fills the list;
    // a history chooses "other".
    void Init();
    bool OtherEnabled() const { return m_kind == kChosenFile; }
    bool VolumesEnabled() const { return !m_volumes.empty(); }
    // "Parcourir...": true when an archive was chosen (the dialog then ends
    // as with OK).
    bool Browse();
    void Ok();

private:
    void AddArchivesIn(const std::string& folder, char letter);
};
