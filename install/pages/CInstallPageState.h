#pragma once
// What every wizard page shares: the five text slotTexts the driver fills from
// the script, the caption, the first-page flag (Previous disabled) and the
// quit question of Cancel.
#include <array>
#include <string>

#include "platform/DialogState.h"

class CInstallMessages;

class CInstallPageState : public platform::DialogState {
public:
    // A page's results: 1 next, 2 cancel, 117 back.
    static constexpr int kNext = 1;
    static constexpr int kCancel = 2;
    static constexpr int kBack = 117;
    static constexpr int kQuitQuestion = 40020;

    explicit CInstallPageState(const CInstallMessages& messages)
        : messages(messages)
    {
    }

    // The text of control 105 + i; empty keeps the window's own text.
    std::array<std::string, 5> slotTexts;
    std::string caption;
    bool firstPage = false;
    // The script's page picture number.
    int picture = 143;
    const CInstallMessages& messages;

    // Cancel asks whether to quit: true (end the page with Cancel) on Yes.
    bool AskQuit() const;
};
