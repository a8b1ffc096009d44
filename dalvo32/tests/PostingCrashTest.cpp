// A posting killed at each step of writing its files leaves every file old
// or new, never cut, and the next operation brings them in line; an undo so
// killed is finished or undone by the next operation, which says which.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>

#include "dalvo32/CDalvo32.h"
#include "dalvo32/CWarningState.h"
#include "dalvo32/WritePoints.h"
#include "dalvo32/tests/RunFixture.h"
#include "kestrom/KestromClock.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestUi.h"

namespace {

using namespace dalvo;
using dalvo::testing::D;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;

class PostingCrashTest : public dalvo::testing::RunTest {
protected:
    std::array<std::string, 3> Files() const
    {
        return {folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs", folder + "/Salaires 2024.ecs",
                folder + "/compta/Compta 2024.ecc"};
    }
    std::array<std::string, 3> Bytes() const
    {
        std::array<std::string, 3> bytes;
        for (size_t i = 0; i < 3; ++i)
            bytes[i] = ReadFileBytes(Files()[i]);
        return bytes;
    }
    void Restore(const std::array<std::string, 3>& bytes) const
    {
        for (size_t i = 0; i < 3; ++i)
            WriteFileBytes(Files()[i], bytes[i]);
    }
    // The operation in a child killed at its write step n (never when
    // negative); the number of steps it passed.
    int KilledAt(int n, const std::function<void()>& operation)
    {
        int steps[2];
        EXPECT_EQ(pipe(steps), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(steps[0]);
            int passed = 0;
            SetWritePointHook([&] {
                if (passed++ == n)
                    raise(SIGKILL);
            });
            operation();
            _exit(write(steps[1], &passed, sizeof passed) == sizeof passed ? 0 : 1);
        }
        close(steps[1]);
        int passed = 0;
        const ssize_t got = read(steps[0], &passed, sizeof passed);
        close(steps[0]);
        int status = 0;
        waitpid(child, &status, 0);
        return got == sizeof passed ? passed : -1;
    }
    // The second posting killed at its write step n.
    int PostKilledAt(int n)
    {
        return KilledAt(n, [&] {
            KestromClock::Set([] { return LocalTime{2024, 2, 29, 9, 0, 0}; });
            uint32_t last = 1;
            Post(last, "200", D(29, 2, 2024));
        });
    }
    // The undo of the last series killed at its write step n.
    int UndoKilledAt(int n)
    {
        return KilledAt(n, [&] {
            CDalvo32 dalvo;
            uint32_t number = 2147483647;
            if (dalvo.File(document, 2, &number) == 0)
                dalvo.UndoLast(number);
        });
    }
    // The files left no twin beside them.
    bool NoTwinLeft() const
    {
        for (const std::string& folderName : {folder, folder + "/compta"}) {
            for (const auto& entry : std::filesystem::directory_iterator(folderName)) {
                if (entry.path().filename().string().find(".twin~") != std::string::npos)
                    return false;
            }
        }
        return true;
    }
};

TEST_F(PostingCrashTest, EveryFileIsOldOrNewAndTheNextOperationMends)
{
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100"), 1u);
    const std::array<std::string, 3> before = Bytes();
    const int steps = PostKilledAt(-1);
    ASSERT_EQ(steps, 9);  // three twins, each half and whole, then three renames
    const std::array<std::string, 3> after = Bytes();
    for (size_t i = 0; i < 3; ++i)
        ASSERT_NE(after[i], before[i]) << i;

    for (int n = 0; n < steps; ++n) {
        Restore(before);
        EXPECT_EQ(PostKilledAt(n), -1) << n;
        const std::array<std::string, 3> now = Bytes();
        bool ahead = false;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(now[i] == before[i] || now[i] == after[i]) << "step " << n << " file " << i;
            ahead = ahead || now[i] == after[i];
        }
        // Renamed in order: a file is new only when those before it are.
        EXPECT_EQ(n >= 6, now[0] == after[0]) << n;
        EXPECT_EQ(n >= 7, now[1] == after[1]) << n;
        EXPECT_EQ(n >= 8, now[2] == after[2]) << n;
        // The document was saved at series 1: the series ahead is taken back.
        CDalvo32 dalvo;
        uint32_t saved = 1;
        if (ahead)
            TestUi().ExpectDialog(CWarningState::kEarlierTemplate, platform::kOk);
        EXPECT_EQ(dalvo.Control(document, 2, &saved), 0) << n;
        EXPECT_EQ(saved, 1u);
        EXPECT_TRUE(TestUi().Verify()) << n;
        CDalvo32 check;
        uint32_t number = 2147483647;
        EXPECT_EQ(check.File(document, 2, &number), 0);
        EXPECT_EQ(number, 1u) << n;
        check.Engine().ReadKeptSeries();
        EXPECT_EQ(check.Engine().Pending().size(), 1u) << n;
    }
}

TEST_F(PostingCrashTest, AnUndoStoppedAtEachStepIsFinishedOrUndoneAndTheClerkTold)
{
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100"), 1u);
    ASSERT_EQ(Post(last, "200", D(29, 2, 2024)), 2u);
    const std::array<std::string, 3> before = Bytes();
    const int steps = UndoKilledAt(-1);
    ASSERT_EQ(steps, 9);  // three twins, each half and whole, then three renames
    const std::array<std::string, 3> after = Bytes();
    for (int n = 0; n < steps; ++n) {
        Restore(before);
        EXPECT_EQ(UndoKilledAt(n), -1) << n;
        // From the main file's twin whole on, the undo shows: undone while no
        // file was renamed, finished once the per-target file was.
        if (n >= 3 && n <= 5)
            TestUi().ExpectMessage(2034);
        if (n == 6)
            TestUi().ExpectMessage(2033);
        CDalvo32 dalvo;
        uint32_t number = 2147483647;
        ASSERT_EQ(dalvo.File(document, 2, &number), 0) << n;
        EXPECT_TRUE(TestUi().Verify()) << n;
        EXPECT_EQ(number, n >= 6 ? 1u : 2u) << n;
        const std::array<std::string, 3> now = Bytes();
        for (size_t i = 0; i < 2; ++i)
            EXPECT_EQ(now[i], n >= 6 ? after[i] : before[i]) << "step " << n << " file " << i;
        EXPECT_TRUE(NoTwinLeft()) << n;
        // The folder posts and undoes.
        uint32_t next = number;
        EXPECT_EQ(Post(next, "300", D(29, 2, 2024)), number + 1) << n;
        CDalvo32 undo;
        uint32_t again = 2147483647;
        ASSERT_EQ(undo.File(document, 2, &again), 0) << n;
        EXPECT_EQ(undo.UndoLast(again), 0) << n;
        EXPECT_EQ(again, number) << n;
    }
}

}  // namespace
