#pragma once
// A fixture whose program runs with a silent UI service, and whose scripted
// steps meet their answers before the silent service comes back.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ScriptedUi.h"
#include "platform/SilentUi.h"

class SilentUiTest : public ::testing::Test {
protected:
    // The steps meet the scripted answers, then every one was asked for.
    void Scripted(platform::ScriptedUi& script, const std::function<void()>& steps)
    {
        platform::SetUi(&script);
        steps();
        platform::SetUi(&m_silent);
        EXPECT_TRUE(script.Verify());
    }

    platform::SilentUi m_silent;
};
