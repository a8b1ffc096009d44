#pragma once
#include <string>

#include "dalvo32/DalvoHelp.h"
#include "platform/DialogState.h"

namespace dalvo {

// Dialog 187: the entries were prepared for the accounting files named. Out:
// the box "not to be shown again".
class CPostingInfoState : public platform::DialogState {
public:
    static constexpr int kTemplate = kDialogHelp + 187;
    static constexpr int kText = 1072;
    static constexpr int kNoMore = 450;

    // Text 1072 with the files named.
    std::string Text() const;

    std::string files;
    bool noMore = false;
};

}  // namespace dalvo
