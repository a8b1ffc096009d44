#pragma once
// The description of the problem sent with a backup to a support
// correspondent (dialog 4205).
#include <string>

#include "platform/DialogState.h"

class CProblemDescState : public platform::DialogState {
public:
    static constexpr int kTemplate = 4205;
    enum Control { kText = 201, kDescription = 1003 };

    std::string m_description;
    int m_correspondent = 0;

    // "... au collaborateur "%s"" with the correspondent's display text,
    // filled as text.
    std::string Text() const;
};
