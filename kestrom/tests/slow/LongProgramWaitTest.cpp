// A real program that outlives a 5.5-second limit. The waits follow a test
// clock that each pause moves on, so the run itself takes a moment only.
#include <gtest/gtest.h>
#include <signal.h>

#include "kestrom/KestromClock.h"
#include "kestrom/ShellExecute.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

TEST(LongProgramWaitTest, WindowAfterFiveSecondsThen211AndTheProgramGoesOn)
{
    int64_t now = 0;
    KestromClock::SetMilliseconds([&] { return now; });
    int64_t windowAt = -1;
    TestUi().OnWait([&](int ms) {
        if (windowAt < 0 && !TestUi().Views().empty())
            windowAt = now;
        now += ms;
    });
    TestUi().ExpectStart("sleep").ExpectMessage(211);
    MyShellExecute(nullptr, "open", "sleep", "30", nullptr, 1, 1, 5500);
    KestromClock::SetMilliseconds({});

    EXPECT_EQ(TestUi().Views(), std::vector<int>{202});
    EXPECT_EQ(windowAt, 5000);
    EXPECT_EQ(now, 5500);
    const pid_t child = TestUi().Starts().at(0).pid;
    ASSERT_GT(child, 0);
    EXPECT_EQ(kill(child, 0), 0);  // still running
    kill(child, SIGKILL);
}

}  // namespace
