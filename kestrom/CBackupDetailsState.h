#pragma once
// The list of a backup's files (dialog 4099 "Détails"): each item's name with
// its size or "fichier manquant", and the folder the files are read from,
// editable from the backup dialog and read-only from the restore.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CBackupDetailsState : public platform::DialogState {
public:
    static constexpr int kTemplate = 4099;
    enum Control { kHelp = 1000, kFolder = 1003, kFiles = 1010 };

    std::string m_sourceFolder;
    bool m_editable = false;
    std::string m_list;
    std::string m_baseName;
    std::vector<int32_t> m_sizes;

    // One line per item of the list, "%1" replaced by the base name: a size
    // above 0 follows in parentheses, a missing file says so, an item of size
    // 0 (or beyond the known sizes) shows its name alone.
    std::vector<std::string> Lines() const;
};
