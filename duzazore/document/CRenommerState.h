#pragma once
// Dialog 206: a new name for an insurance fund or export model. The old name
// is shown read-only; the new one keeps its letter case, must differ from the
// old one and must not be listed (in any letter case) by the caller.
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CRenommerState : public platform::DialogState {
public:
    static constexpr int kTemplate = 206;
    static constexpr int kOldName = 260;
    static constexpr int kNewName = 261;

    // message: shown with the new name when it is listed (40208, 40209 or
    // 40210 by what is renamed).
    CRenommerState(std::string oldName, std::vector<std::string> listed, int message);

    const std::string& OldName() const { return m_oldName; }
    // OK is offered for a new name with something besides blanks that is
    // not the old name.
    bool CanAccept() const;
    // OK: the new name trimmed; false (the dialog stays) when it is listed,
    // after the message.
    bool Accept();

    std::string m_newName;

private:
    std::string m_oldName;
    std::vector<std::string> m_listed;
    int m_message;
};
