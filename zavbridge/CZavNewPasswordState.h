#pragma once
// Dialog 211: a new access password, typed twice. It opens with two
// different placeholders and OK disabled; OK is enabled exactly when both
// texts are equal (both empty removes the protection).
#include <string>

#include "platform/DialogState.h"

namespace zav {

class CZavNewPasswordState : public platform::DialogState {
public:
    static constexpr int kTemplate = 211;
    // The number the bridge asks the UI service for: the program has dialogs
    // of its own under the small numbers.
    static constexpr int kDialogId = 0x30000 + kTemplate;
    static constexpr int kFirst = 1601;
    static constexpr int kSecond = 1602;

    CZavNewPasswordState();

    // Edits 1601 and 1602 (Windows-1252).
    std::string first;
    std::string second;

    bool OkEnabled() const { return first == second; }
    // The new password: the text of edit 1601.
    const std::string& Password() const { return first; }
};

}  // namespace zav
