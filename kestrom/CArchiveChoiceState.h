#pragma once
// The choice among several archives (4201 on a disk, 4202 in a folder):
// entries are the archive's file name, a blank and its date, sorted.
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CArchiveChoiceState : public platform::DialogState {
public:
    static constexpr int kDiskTemplate = 4201;
    static constexpr int kFolderTemplate = 4202;
    enum Control { kText = 201, kArchives = 1010 };

    std::vector<std::string> m_entries;
    int m_selected = 0;

    // Sorts the entries as the list shows them and selects the first.
    void Init();
    // The template's text 201 with the product name of the first entry.
    std::string Text(int templateId) const;
};
