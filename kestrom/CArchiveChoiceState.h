#pragma once
// The choice among several archives (4201 on a disk, 4202 in a folder):
// entries are the archive's file name, a blank and its date.
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CArchiveChoiceState : public platform::DialogState {
public:
    static constexpr int kDiskTemplate = 4201;
    static constexpr int kFolderTemplate = 4202;

    std::vector<std::string> m_entries;
    int m_selected = 0;
};
