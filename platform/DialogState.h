#pragma once
// The plain state of a dialog: its members and rules, without any window.
// A window shows a state; tests drive the state headless.

namespace platform {

class DialogState {
public:
    virtual ~DialogState() = default;
};

}  // namespace platform
