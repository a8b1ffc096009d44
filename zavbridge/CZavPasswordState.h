#pragma once
// Dialog 210: the access password of a contracts folder is asked. OK checks
// the typed text against the stored hash; a wrong one is said and the dialog
// stays open, without a limit on attempts.
#include <string>

#include "platform/DialogState.h"

namespace zav {

class CZavPasswordState : public platform::DialogState {
public:
    static constexpr int kTemplate = 210;
    // The number the bridge asks the UI service for: the program has dialogs
    // of its own under the small numbers.
    static constexpr int kDialogId = 0x30000 + kTemplate;
    static constexpr int kEdit = 1601;
    static constexpr int kWrongPassword = 24;

    explicit CZavPasswordState(std::string storedHash)
        : m_stored(std::move(storedHash))
    {
    }

    std::string typed;  // edit 1601 (Windows-1252)

    // OK: true (the dialog ends) when the typed password is right.
    bool OnOk();
    bool Granted() const { return m_granted; }

private:
    std::string m_stored;
    bool m_granted = false;
};

}  // namespace zav
