/*
 * Drives CWaitState without a real window, calling Tick by hand or letting DoModal run it.
 * Progress windows scale their range and show texts and counts, while window 204 is a timer that
 * also watches a flag or retries a lock. Its Tick returns 0 while the wait goes on, 1 when the
 * time has run out and 2 when the awaited event came. Opened views, the busy cursor and the pauses
 * of a modal wait are observed through TestUi.
 */
#include "kestrom/CWaitState.h"

#include <gtest/gtest.h>

#include "kestrom/CKestromApp.h"
#include "kestrom/WaitDlg.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

TEST(CWaitStateTest, RangesAreScaledToTwentyBits)
{
    CWaitState timer(204);
    timer.SetRange(60);
    // 60 seconds at five ticks each make 300.
    EXPECT_EQ(timer.Range(), 300);  // ticks of 200 ms

    CWaitState bar(201);
    bar.SetRange(3000000);
    // The range is halved until it fits into twenty bits, below 1048576: 3000000, 1500000, 750000,
    // hence a shift of 2.
    EXPECT_EQ(bar.Range(), 750000);
    EXPECT_EQ(bar.Shift(), 2);
    bar.SetProgress(1000001);
    // 1000001 / 4 is 250000 with 1 left over. The remainder is kept so that GetProgress can return
    // the exact value: 250000 * 4 + 1.
    EXPECT_EQ(bar.Position(), 250000);
    EXPECT_EQ(bar.Remainder(), 1);
    EXPECT_EQ(bar.GetProgress(), 1000001);
    bar.SetProgress(-1);  // one step on the scaled bar, never back
    EXPECT_EQ(bar.Position(), 250001);
    bar.SetProgress(5000000);
    EXPECT_EQ(bar.Position(), 750000);  // capped at the range
    EXPECT_EQ(bar.Percent(), 100);

    CWaitState empty(201);
    empty.SetRange(0);
    // A range of 0 is raised to 1, so a percentage can still be worked out.
    EXPECT_EQ(empty.Range(), 1);
    bar.SetRange(10);  // a new range starts a new scale
    EXPECT_EQ(bar.Shift(), 0);
}

TEST(CWaitStateTest, TextsShownOnceTheWindowIsOpen)
{
    CWaitState window(201);
    window.SetOper("Copie de Rozizuze", 0);
    EXPECT_EQ(window.ControlText(1131), "Op\xE9ration en cours ...");  // not yet
    window.Open2();
    EXPECT_EQ(TestUi().Views(), std::vector<int>{201});
    EXPECT_TRUE(TestUi().BusyCursor());
    EXPECT_EQ(window.ControlText(1131), "Copie de Rozizuze");
    EXPECT_FALSE(window.CancelShown());

    // A second number of 0 means that no total is known, and the first then stands alone. Zero is
    // shown only in front of a total, and a negative first number clears the text.
    const std::pair<std::pair<int, int>, const char*> counts[] = {
        {{0, 0}, ""}, {{5, 0}, "5"}, {{12, 40}, "12 / 40"}, {{0, 3}, "0 / 3"}, {{-1, 0}, ""}};
    for (const auto& [ab, text] : counts) {
        window.SetProgressCount(ab.first, ab.second);
        EXPECT_EQ(window.ControlText(102), text) << ab.first << "," << ab.second;
    }
    window.SetText(1401);
    EXPECT_EQ(window.ControlText(1131), "Ecriture des fiches");
    window.Close();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(TestUi().BusyCursor());
}

TEST(CWaitStateTest, CancelIsRememberedAndTheWindowStays)
{
    CWaitState window(205);
    window.Open(1);
    EXPECT_TRUE(window.CancelShown());
    EXPECT_EQ(window.IfUndo(), 0);
    // Cancelling only records the wish and disables the button. The working code has to ask IfUndo
    // and close the window itself.
    window.OnCancel();
    EXPECT_EQ(window.IfUndo(), 1);
    EXPECT_FALSE(window.CancelEnabled());
    EXPECT_TRUE(window.IsOpen());
}

TEST(CWaitStateTest, StepsWindowCountsBeyondItsRange)
{
    CWaitState window(202);
    window.Open2();
    window.SetRange(2);
    // This window has no bar, so its count is not capped at the range of 2.
    window.SetProgress(3);
    EXPECT_EQ(window.ControlText(101), "3");
    window.SetProgress(0);
    EXPECT_EQ(window.ControlText(101), "");
    EXPECT_FALSE(window.HasBar());
}

// Ticks until the window ends; the number of ticks and the answer.
std::pair<int, int> TicksToEnd(CWaitState& window)
{
    // The bound keeps a window that never ends from hanging the test; such a window gives {0, 0}.
    for (int ticks = 1; ticks < 1000; ++ticks) {
        if (const int result = window.Tick())
            return {ticks, result};
    }
    return {0, 0};
}

TEST(CWaitStateTest, TimerEndsOnTheWatchedFlagTheLockOrTheTime)
{
    std::atomic<int> watched{0};
    CWaitState byFlag(204);
    byFlag.SetRange(60);
    byFlag.SetWatched(&watched);
    byFlag.Open2();
    // The literal is split before each "e", which is a hex digit and would otherwise be taken into
    // the escape.
    EXPECT_EQ(byFlag.ControlText(102), "dur\xE9"
                                       "e ind\xE9termin\xE9"
                                       "e");
    EXPECT_EQ(TicksToEnd(byFlag), std::make_pair(1, 2));  // checked from the first tick

    int tries = 0;
    CWaitState byLock(204);
    byLock.SetRange(60);
    byLock.SetLockRetrier([&] { return ++tries == 2; });
    // The first tick looks at position 0, so position 25 is reached on tick 26.
    EXPECT_EQ(TicksToEnd(byLock), std::make_pair(26, 2));  // tried at positions 20 and 25
    EXPECT_EQ(tries, 2);

    std::atomic<int> busy{1};
    CWaitState byTime(204);
    byTime.SetRange(1);
    byTime.SetWatched(&busy);
    // One second is five ticks. The sixth finds position 5, the end of the range, and the flag is
    // still set.
    EXPECT_EQ(TicksToEnd(byTime), std::make_pair(6, 1));
}

TEST(CWaitStateTest, AWaitThatEndsWithinAMomentShowsNoWindow)
{
    // The work ends after three quiet pauses: the wait returns then, without
    // a window and without waiting out any fixed delay.
    std::atomic<int> busy{1};
    int pauses = 0;
    // The handler stands in for the passing of time and ends the work on the third pause. It
    // refers to local variables, so it is taken out again before the test returns.
    TestUi().OnWait([&](int) {
        if (++pauses == 3)
            busy = 0;
    });
    CWaitState wait(204);
    wait.SetRange(3000);
    wait.SetWatched(&busy);
    EXPECT_EQ(wait.DoModal(), 2);
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(wait.IconShown(), 0);  // never ticked, so never shown

    pauses = 0;
    // The flag is still 0 from the first wait, so it must be looked at before the first pause.
    EXPECT_EQ(wait.DoModal(), 2);  // work already done: no pause at all
    EXPECT_EQ(pauses, 0);
    TestUi().OnWait(nullptr);
}

TEST(CWaitStateTest, TimerAnimatesTwelveIconFramesAndRunsModally)
{
    CWaitState window(204);
    window.SetRange(60);
    std::vector<int> frames;
    window.Open2();
    for (int i = 0; i < 13; ++i) {
        window.Tick();
        frames.push_back(window.IconShown());
    }
    EXPECT_EQ(frames.front(), 300);
    EXPECT_EQ(frames[11], 311);
    // Twelve frames run from 300 to 311, and the thirteenth tick starts again at 300.
    EXPECT_EQ(frames[12], 300);
    window.Close();

    CWaitState modal(204);
    modal.SetRange(2);
    EXPECT_EQ(modal.DoModal(), 1);  // the time ran out
    EXPECT_EQ(modal.Position(), 10);
    EXPECT_FALSE(modal.IsOpen());
}

TEST(CWaitStateTest, PlainFunctionsForwardAndShowOperations)
{
    void* handle = WaitDlgOpen();
    WaitDlgSetRange(handle, 3000000);
    WaitDlgSetProgress(handle, 1000001);
    EXPECT_EQ(WaitDlgGetProgress(handle), 1000001);
    // The leading "@" selects a different wording for operation 2 and is not shown; compare the
    // text of plain "Rozizuze" below.
    WaitDlgSetOper(handle, 2, "@Rozizuze");
    auto* window = static_cast<CWaitState*>(handle);
    EXPECT_EQ(window->ControlText(1131), "Extrait les fiches \xE0 recalculer pour l'acc\xE8s\n \"Rozizuze\"");
    WaitDlgClose(handle);
    // The plain functions accept a null handle: closing and setting do nothing, and the progress
    // reads as 0.
    WaitDlgClose(nullptr);
    WaitDlgSetProgress(nullptr, 3);
    EXPECT_EQ(WaitDlgGetProgress(nullptr), 0);

    EXPECT_EQ(WaitDlgOperText(2, "Rozizuze"), "Refait l'extraction et le tri de l'acc\xE8s\n \"Rozizuze\"");
    // Operations 3 and 4 give their plain sentence for an empty or a null name, and 0 leaves out
    // even a given one.
    EXPECT_EQ(WaitDlgOperText(3, ""), "Suppression de la rubrique");
    EXPECT_EQ(WaitDlgOperText(4, nullptr), "Compte les fiches utilisant");
    EXPECT_EQ(WaitDlgOperText(0, "x"), "Lecture des fiches");
}

}  // namespace
