#pragma once
// The progress notice of the conversion of an older file (dialog 201)
// without its window: the status line 1072, shown when the window is
// refreshed.
#include <string>

#include "platform/DialogState.h"

class CRepriseDlgState : public platform::DialogState {
public:
    static constexpr int kTemplate = 201;
    static constexpr int kStatus = 1072;
    static constexpr unsigned kStrPatch = 20101072;  // "Lecture du fichier patch"

    std::string m_status;
};
