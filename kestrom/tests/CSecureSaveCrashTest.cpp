// A station that dies at any step of a save must leave a document that opens
// as the old or the new one, never a damaged one. A child process saves and
// is killed (SIGKILL) at one step; the test then opens the document.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "kestrom/CSecureSave.h"
#include "kestrom/FileHelpers.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::MakeTestFolder;
using norvale::testing::ReadFileBytes;

const char* killAt = "";
int blockWrites = 0;

void KillHere()
{
    kill(getpid(), SIGKILL);
}

void KillAtStep(const char* step)
{
    if (std::strcmp(step, killAt) == 0)
        KillHere();
}

// Dies while the copy-back writes its second block.
ssize_t KillingWriter(int fd, const void* data, size_t size, off_t offset)
{
    if (++blockWrites == 2)
        KillHere();
    return pwrite(fd, data, size, offset);
}

std::string Content(char fill, size_t size)
{
    std::string text(size, fill);
    text += "end";
    return text;
}

void WriteFile(const std::string& path, const std::string& text, bool dieHalfway)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size() / 2));
    out.flush();
    if (dieHalfway)
        KillHere();
    out.write(text.data() + text.size() / 2, static_cast<std::streamsize>(text.size() - text.size() / 2));
}

// The child: opens the document as a host does, then saves it.
[[noreturn]] void OpenAndSave(const std::string& doc, const std::string& text, const std::string& step)
{
    CSecureSave save;
    if (save.Reserve(doc.c_str(), 1, 17) != 1)
        _exit(2);
    save.Finish(nullptr);
    killAt = step.c_str();
    CSecureSave::SetFaultPoint(KillAtStep);
    if (step == "copying")
        SetCopyBlockWriter(KillingWriter);
    if (save.Reserve(doc.c_str(), 2, 17) != 1)
        _exit(3);
    WriteFile(save.GetTempName(), text, step == "writing");
    save.FileToCopy(doc.c_str());
    save.Finish(nullptr);
    const int ok = save.OkToClose() && save.Close();
    _exit(ok ? 0 : 4);
}

TEST(CSecureSaveCrashTest, KilledAtEachStepTheDocumentOpensOldOrNew)
{
    const std::string oldText = Content('o', 40000);
    const std::string newText = Content('n', 50000);
    struct Step {
        const char* name;
        bool saved;  // the new document has reached its place
    };
    const Step steps[] = {
        {"locked", false},  {"writing", false},  {"worker", false}, {"copying", false}, {"copied", false},
        {"replaced", true}, {"backed up", true}, {"deleted", true}, {"done", true},     {"none", true},
    };
    for (const Step& step : steps) {
        const std::string dir = MakeTestFolder(std::string("crash-") + step.name);
        const std::string doc = dir + "/paie.sal6";
        std::ofstream(doc, std::ios::binary) << oldText;

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            OpenAndSave(doc, newText, step.name);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (std::strcmp(step.name, "none") == 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << step.name;
        }

        // This station opens it again: its own leftovers are no obstacle.
        CSecureSave save;
        ASSERT_EQ(save.Reserve(doc.c_str(), 1, 17), 1) << step.name;
        EXPECT_EQ(save.IsFileLocked(0), 0) << step.name;
        const std::string read = ReadFileBytes(doc);
        EXPECT_TRUE(read == (step.saved ? newText : oldText)) << step.name << ": " << read.size() << " bytes";
        save.Finish(nullptr);
        EXPECT_EQ(save.Close(), 1);
        EXPECT_TRUE(norvale::testing::TestUi().Verify());
    }
}

}  // namespace
