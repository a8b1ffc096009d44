#pragma once
// What the restore's target dialog (4098 interactive, 4200 for a known
// archive) shows and returns: the target is editable.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CRestoreTargetState : public platform::DialogState {
public:
    static constexpr int kInteractiveTemplate = 4098;
    static constexpr int kKnownArchiveTemplate = 4200;

    std::string m_archivePath;
    std::string m_target;
    // Where the backup came from: its source folder and first file name.
    std::string m_backupFrom;
    std::string m_comment;
    std::string m_dateText;
    std::string m_namesList;
    std::string m_firstName;
    std::string m_sourceFolder;
    std::vector<int32_t> m_sizes;
};
