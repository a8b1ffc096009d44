#pragma once
// A modeless window that shows a DialogState (a progress window). Destroying
// the view closes the window.
#include <functional>

namespace platform {

class DialogView {
public:
    virtual ~DialogView() = default;
    // The state changed: show it.
    virtual void Refresh() = 0;
    // Handles the window events already waiting, without waiting for more, so
    // that the window stays responsive during a long loop.
    virtual void Pump() = 0;
    // Shows the window modally; tick is called every tickMs milliseconds until
    // it answers non-zero, which ends the window and is returned.
    virtual int RunModal(int tickMs, const std::function<int()>& tick) = 0;
};

}  // namespace platform
