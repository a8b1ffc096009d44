#pragma once
// Dialog 133: does this application use e-transfer? "Oui" (6) or "Non" (7);
// with check box 1011 ticked, either button also stops proposing e-transfer
// to other applications. Closing it otherwise counts as "Non" and writes
// nothing.
#include "platform/DialogState.h"

namespace zav {

class CZavAskState : public platform::DialogState {
public:
    static constexpr int kTemplate = 133;
    // The number the bridge asks the UI service for: the program has dialogs
    // of its own under the small numbers.
    static constexpr int kDialogId = 0x30000 + kTemplate;
    static constexpr int kDontAskBox = 1011;

    bool dontAsk = false;  // check box 1011

    // The buttons: they write the check box's choice and give 6 or 7.
    int OnYes();
    int OnNo();

    // Shows the dialog: true for "Oui".
    static bool Ask();

private:
    void StoreChoice() const;
    int m_answer = 0;
};

}  // namespace zav
