#include "platform/KeyboardLocks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testsupport/TestRoot.h"

namespace {

void Light(const std::filesystem::path& folder, const std::string& name, const char* brightness)
{
    std::filesystem::create_directories(folder / name);
    std::ofstream(folder / name / "brightness") << brightness;
}

// The lights of two keyboards: a lock is on when any keyboard shows it;
// other lights and a missing folder change nothing.
TEST(KeyboardLocksTest, ALockIsOnWhenAnyKeyboardLightsIt)
{
    const std::filesystem::path leds = norvale::testing::TestRoot() + "/leds";
    EXPECT_FALSE(platform::ReadKeyboardLocks(leds.string()).capsLock);
    Light(leds, "input3::capslock", "0\n");
    Light(leds, "input3::numlock", "0\n");
    Light(leds, "input3::scrolllock", "1\n");
    Light(leds, "input7::numlock", "1\n");
    platform::KeyboardLocks locks = platform::ReadKeyboardLocks(leds.string());
    EXPECT_FALSE(locks.capsLock);
    EXPECT_TRUE(locks.numLock);
    Light(leds, "input3::capslock", "1\n");
    locks = platform::ReadKeyboardLocks(leds.string());
    EXPECT_TRUE(locks.capsLock);
}

}  // namespace
