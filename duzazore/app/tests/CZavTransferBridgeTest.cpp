#include "duzazore/app/CZavTransferBridge.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kestrom/KestromClock.h"
#include "platform/Registry.h"
#include "testsupport/TestRoot.h"
#include "zavbridge/CZavLibrary.h"

namespace {

class ZavTransferBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { zav::CZavLibrary::Get().Reset(); }
    void TearDown() override
    {
        zav::CZavLibrary::Get().Reset();
        KestromClock::Set({});
    }
    void Install()
    {
        const char* key = "Software\\Norvale\\Tobrin ZAV\\Setup";
        platform::Registry::CreateKey(platform::RegRoot::LocalMachine, key);
        platform::Registry::SetString(platform::RegRoot::LocalMachine, key, "InstallDir",
                                      std::string(TREL_DOUBLE_DIR) + "/full");
    }
    CZavTransferBridge bridge;
    char settings[780] = {};
};

TEST_F(ZavTransferBridgeTest, WithoutTheProductThereIsNoChannel)
{
    EXPECT_FALSE(bridge.Installed());
    EXPECT_EQ(bridge.OpenChannel(settings, sizeof settings), nullptr);
    EXPECT_EQ(bridge.GetClearing(nullptr, 100, ""), -1);
    EXPECT_EQ(bridge.GetNewFile(nullptr, "n", "duzazore", ".DTA"), "");
}

TEST_F(ZavTransferBridgeTest, ChannelOfTheLibraryNamesPaymentFiles)
{
    Install();
    KestromClock::Set([] { return LocalTime{2025, 1, 24, 9, 5, 0}; });
    const std::string root = norvale::testing::TestRoot();
    const std::string line = "*;" + root + "/c;" + root + "/b;" + root + "/p";
    std::memcpy(settings, line.data(), line.size());
    EXPECT_TRUE(bridge.Installed());
    auto channel = bridge.OpenChannel(settings, sizeof settings);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(bridge.GetNewFile(channel.get(), "CH93", "duzazore", ".DTA"),
              root + "/p/CH93[duzazore](2025-01-24 09h05).DTA");
    EXPECT_EQ(bridge.GetClearing(channel.get(), 100, ""), -1) << "no contract";
}

}  // namespace
