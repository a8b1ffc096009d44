#pragma once
// The backup dialog (4096): where the backup goes (a removable medium
// mounted on the station, e-mail, the encrypted archive, or another path
// typed, picked from the destinations used before or browsed; the last one
// used comes first), the comment and date written into the header,
// and the access path of a restored file that may be kept.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CBackupDlgState : public platform::DialogState {
public:
    static constexpr int kTemplate = 4096;
    enum Control {
        kHelp = 1000,
        kComment = 1003,
        kDate = 1004,
        kKeptPath = 1005,
        kBrowse = 1006,
        kDetails = 1011,
        kKeepPath = 1014,
        kDestinations = 1015,
        kVolumes = 1016,
        kFloppy = 1201,
        kMail = 1202,
        kSafe = 1203,
        kOther = 1204,
        kLink = 201,
    };

    int m_kind = 0;  // CBackupWriter::Kind
    std::string m_extension;
    std::string m_dateText;
    std::string m_archivePath;
    std::string m_comment;
    std::string m_list;
    std::string m_nameValue;
    std::vector<int32_t> m_sizes;
    std::string m_documentFolder;
    // The name value of the header's first file name.
    std::string m_baseName;
    // The source folder recorded in the header.
    std::string m_sourceFolder;
    int m_slots = 0;

    // From the side file: the kept path and the destinations used before.
    std::string m_keptPath;
    std::vector<std::string> m_history;
    // The destination list, and the text of its edit field.
    std::vector<std::string> m_destinations;
    std::string m_destination;
    bool m_keepPath = false;
    // The removable media mounted, and the one chosen.
    std::vector<std::string> m_volumes;
    std::string m_volume;

    // Reads the side file beside the default archive and fills the list; a
    // history chooses "other path", a missing encrypted archive e-mail.
    void Init();
    bool SafeEnabled() const { return m_slots > 0; }
    // A removable medium is offered while one is mounted.
    bool VolumesEnabled() const { return !m_volumes.empty(); }
    // The destination list and "Parcourir..." work for "other path" only.
    bool OtherEnabled() const;
    // "Parcourir...": true when a file was chosen (the dialog then ends as
    // with OK).
    bool Browse();
    // "Détails...": the list of files, with the source folder editable.
    void ShowDetails();
    // OK: the destination and, when kept, the source folder and base name.
    void Ok();

private:
    void FillDestinations();
    void AddDestination(const std::string& path);
};
