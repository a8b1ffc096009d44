#pragma once
// The passwords dialog (134) without its window: the three passwords,
// consultation, modification and complete mode. Stored passwords are hashes
// and are never shown back: an edit tells only whether its level has one,
// and an edit the user did not change keeps it (an emptied one removes it).
#include <array>
#include <string>

#include "platform/DialogState.h"

class CMotsDePasseState : public platform::DialogState {
public:
    static constexpr int kTemplate = 134;
    static constexpr int kFirstEntry = 260;  // edits 260 to 262

    std::array<bool, 3> m_isSet{};
    std::array<std::string, 3> m_entries;
    std::array<bool, 3> m_changed{};
};
