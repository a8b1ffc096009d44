#pragma once
// The search window (template 119): the folder being searched for an
// earlier installation.
#include <string>

#include "platform/DialogState.h"

class CSearchState : public platform::DialogState {
public:
    static constexpr int kTemplate = 119;

    std::string folder;
};
