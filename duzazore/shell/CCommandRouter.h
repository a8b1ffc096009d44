#pragma once
// Routes a command to the first target that handles it, in the order active
// view, frame, document, application; the same order decides the state of
// a command. A command no target handles and none updates is disabled.
#include <array>

#include "duzazore/shell/CCmdUI.h"

class CCmdTarget;

class CCommandRouter {
public:
    enum Link { kView, kFrame, kDocument, kApplication, kLinks };

    // The target of a link (nullptr: none, as without an active window).
    void SetTarget(Link link, CCmdTarget* target) { m_targets[link] = target; }
    CCmdTarget* Target(Link link) const { return m_targets[link]; }

    // True when some target ran the command.
    bool Execute(int id);
    // True when some target of the route handles the command.
    bool Handles(int id) const;
    CCmdUI Update(int id);

private:
    std::array<CCmdTarget*, kLinks> m_targets{};
};
