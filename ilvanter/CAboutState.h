#pragma once
// Dialog 100, the About box: the program's icon, its version and its maker.
#include "platform/DialogState.h"

namespace ilvanter {

class CAboutState : public platform::DialogState {
public:
    static constexpr int kTemplate = 100;
    static constexpr int kOkText = 10000001;
    static constexpr int kVersionText = 10001003;
    static constexpr int kMakerText = 10001004;
};

}  // namespace ilvanter
