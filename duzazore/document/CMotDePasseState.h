#pragma once
// The password prompt (dialog 135) without its window: one masked entry,
// empty each time the dialog opens.
#include <string>

#include "platform/DialogState.h"

class CMotDePasseState : public platform::DialogState {
public:
    static constexpr int kTemplate = 135;
    static constexpr int kEntry = 260;

    std::string m_entry;
};
