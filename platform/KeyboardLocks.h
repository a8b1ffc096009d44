#pragma once
// Whether the keyboard's caps lock and num lock are on, read from the lights
// the kernel lists (a folder of "<device>::capslock" and "<device>::numlock"
// entries, each with its "brightness"); off when it lists none.
#include <string>

namespace platform {

struct KeyboardLocks {
    bool capsLock = false;
    bool numLock = false;
};

KeyboardLocks ReadKeyboardLocks(const std::string& ledFolder = "/sys/class/leds");

}  // namespace platform
