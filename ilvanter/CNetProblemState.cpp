/*
 * Runs the dialog to its end and lets the result decide: kCancel brings up the detail, anything
 * else nothing.
 */
#include "ilvanter/CNetProblemState.h"

#include "ilvanter/CAssistTexts.h"
#include "platform/UiService.h"

namespace ilvanter {

void ShowNetProblem(int detail, const std::string& argument, int general)
{
    CNetProblemState state(general);
    if (platform::Ui().RunDialog(CNetProblemState::kTemplate, state) == platform::kCancel)
        AssistMessage(detail, argument);
}

}  // namespace ilvanter
