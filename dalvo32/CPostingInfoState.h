#pragma once
#include <string>

#include "platform/DialogState.h"

namespace dalvo {

// Dialog 187: the entries were prepared for the accounting files named. Out:
// the box "not to be shown again".
class CPostingInfoState : public platform::DialogState {
public:
    std::string files;
    bool noMore = false;
};

}  // namespace dalvo
