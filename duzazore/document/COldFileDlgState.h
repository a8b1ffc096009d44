#pragma once
// The question before opening a file of an older version (dialog 278)
// without its window: the file name, the version that saved it and the
// oldest version that still reads what this one writes fill %1 to %3 of
// its two texts; OK opens the file.
#include <array>
#include <string>

#include "platform/DialogState.h"

class COldFileDlgState : public platform::DialogState {
public:
    static constexpr int kTemplate = 278;
    static constexpr int kSavedWith = 1215;
    static constexpr int kNoWayBack = 1217;

    std::array<std::string, 3> m_texts;
};
