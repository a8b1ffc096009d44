#pragma once
// A UI service that plays the user in the posting library's real windows,
// shown without a modal run, for tests of a clerk's whole path.
#include "dalvo32ui/DalvoWindows.h"
#include "dalvo32ui/tests/DalvoWindowTest.h"
#include "testsupport/PlayingUi.h"

namespace dalvowindows {

using norvale::testing::Click;

// The posting library's windows played.
class PlayingUi : public norvale::testing::PlayingUi {
public:
    PlayingUi()
        : norvale::testing::PlayingUi({InstallDalvoWindows})
    {
    }
};

}  // namespace dalvowindows
