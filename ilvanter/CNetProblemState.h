#pragma once
// Dialog 131, through which every Internet problem reaches the user: a
// general text, with the detail behind its second button.
#include <string>

#include "platform/DialogState.h"

namespace ilvanter {

class CNetProblemState : public platform::DialogState {
public:
    static constexpr int kTemplate = 131;
    static constexpr int kOkText = 13100001;

    explicit CNetProblemState(int general)
        : general(general)
    {
    }
    int general;  // string number of the text shown
};

// Shows dialog 131 with the general text; when the user leaves it with its
// second button (Details, or Escape), shows the detail text with the
// argument in place of its "%s".
void ShowNetProblem(int detail, const std::string& argument, int general);

}  // namespace ilvanter
