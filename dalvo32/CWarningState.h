#pragma once
// Dialogs 184 and 189: the exchange file and the caller's document disagree
// about the series posted. In: the text shown (empty: the dialog's own).
// The answer OK brings the file in line.
#include <string>

#include "dalvo32/DalvoHelp.h"
#include "platform/DialogState.h"

namespace dalvo {

class CWarningState : public platform::DialogState {
public:
    static constexpr int kEarlierTemplate = kDialogHelp + 184;
    static constexpr int kUndoneTemplate = kDialogHelp + 189;

    static constexpr int kText = 1072;

    std::string message;
};

}  // namespace dalvo
