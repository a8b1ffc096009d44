#pragma once
// A link of the command route (view, frame, document, application): it
// handles the commands it knows and may decide their menu state.
class CCmdUI;

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // True when this target runs the command.
    virtual bool HandlesCommand(int /*id*/) const { return false; }
    virtual void OnCommand(int /*id*/) { }
    // True when this target decided the state of the command.
    virtual bool OnUpdateCommand(CCmdUI& /*ui*/) { return false; }
};
