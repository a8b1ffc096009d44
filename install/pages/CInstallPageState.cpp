#include "install/pages/CInstallPageState.h"

#include "install/CInstallMessages.h"

bool CInstallPageState::AskQuit() const
{
    return messages.Show(kQuitQuestion, {}, platform::Buttons::YesNo, platform::Icon::Question, 1) ==
           platform::kYes;
}
