#pragma once
// What the restore's source dialog (4097) returns: where the archive is.
#include <string>

#include "platform/DialogState.h"

class CRestoreSourceState : public platform::DialogState {
public:
    static constexpr int kTemplate = 4097;
    enum Kind { kDriveA = 0, kDriveB = 1, kChosenFile = 2 };

    int m_kind = kDriveA;
    std::string m_extension;
    // The proposed archive, and the one chosen for kind 2.
    std::string m_archivePath;
};
