#include "platform/KeyboardLocks.h"

#include <filesystem>
#include <fstream>

namespace platform {

namespace {

    bool LightOn(const std::filesystem::path& light)
    {
        std::ifstream in(light / "brightness");
        int brightness = 0;
        return in >> brightness && brightness > 0;
    }

    bool EndsWith(const std::string& text, const std::string& end)
    {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

}  // namespace

KeyboardLocks ReadKeyboardLocks(const std::string& ledFolder)
{
    KeyboardLocks locks;
    std::error_code ec;
    // Any keyboard with its light on counts.
    for (std::filesystem::directory_iterator it(ledFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (EndsWith(name, "::capslock") && LightOn(it->path()))
            locks.capsLock = true;
        else if (EndsWith(name, "::numlock") && LightOn(it->path()))
            locks.numLock = true;
    }
    return locks;
}

}  // namespace platform
