#include "kestrom/FileHelpers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "kestrom/CFolderIterator.h"
#include "platform/FileInfo.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"

namespace {

using norvale::testing::ReadFileBytes;

void Write(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

bool Exists(const std::string& path)
{
    struct stat st { };
    return lstat(path.c_str(), &st) == 0;
}

std::string Big(size_t size)
{
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>('a' + i % 23);
    return s;
}

TEST(FileHelpersTest, PathCutting)
{
    struct Case {
        const char* path;
        const char* onlyDir;
        const char* withoutDir;
    } cases[] = {
        {"c:\\data\\x.sal6", "c:\\data\\", "x.sal6"},
        {"/home/u/x.sal6", "/home/u/", "x.sal6"},
        {"/home\\u/x", "/home\\u/", "x"},
        {"x.sal6", "x.sal6", "x.sal6"},
        {"C:\\Data\\", "C:\\Data\\", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OnlyDir(c.path), c.onlyDir) << c.path;
        EXPECT_EQ(WithoutDir(c.path), c.withoutDir) << c.path;
    }
    EXPECT_EQ(OnlyDir(nullptr), "");
}

TEST(FileHelpersTest, SetExt)
{
    struct Case {
        const char* path;
        const char* ext;
        const char* result;
    } cases[] = {
        {"c:\\my.dir\\file", "txt", "c:\\my.txt"},
        {"c:\\data\\x.sal6", ".bak", "c:\\data\\x.bak"},
        {"/home/My.Dir/File.SAL6", "sk1", "/home/My.Dir/File.sk1"},
        {"noext", "lg0", "noext.lg0"},
        {"a.b", "", "a."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetExt(c.path, c.ext), c.result) << c.path;
}

TEST(FileHelpersTest, FileExistStopsAtTheFirstNull)
{
    const std::string dir = norvale::testing::MakeTestFolder("exist");
    const std::string a = dir + "/a", b = dir + "/b", c = dir + "/missing";
    Write(a, "1");
    Write(b, "2");
    EXPECT_EQ(FileExist(a.c_str()), 1);
    EXPECT_EQ(FileExist(a.c_str(), dir.c_str()), 1);
    EXPECT_EQ(FileExist(a.c_str(), b.c_str(), nullptr, c.c_str()), 1);
    EXPECT_EQ(FileExist(a.c_str(), c.c_str()), 0);
    EXPECT_EQ(FileExist(c.c_str()), 0);
    EXPECT_EQ(FileExist(nullptr), 0);
}

TEST(FileHelpersTest, TestDir)
{
    const std::string dir = norvale::testing::MakeTestFolder("testdir");
    EXPECT_EQ(TestDir(dir.c_str()), 1);
    EXPECT_EQ(TestDir((dir + "/").c_str()), 1);
    EXPECT_FALSE(Exists(dir + "/___$test$___"));
    EXPECT_EQ(TestDir((dir + "/missing").c_str()), 0);
    for (const char* p : {"data", "c:", "c:\\", "\\\\server\\share", "/", ""})
        EXPECT_EQ(TestDir(p), 0) << p;
}

TEST(FileHelpersTest, DateFileAndFreeSpace)
{
    const std::string dir = norvale::testing::MakeTestFolder("date");
    const std::string file = dir + "/f";
    Write(file, "x");
    ASSERT_TRUE(platform::SetLastWriteTime(file, 2000000));
    EXPECT_EQ(DateFile(file.c_str(), 1000), 2000000);
    EXPECT_EQ(DateFile(file.c_str(), 3000000), 3000000);
    EXPECT_EQ(DateFile((dir + "/missing").c_str(), 1234), 1234);
    EXPECT_GT(MyGetDiskFreeSpace(dir.c_str()), 0u);
    EXPECT_LE(MyGetDiskFreeSpace(dir.c_str()), 0x7FFFFFFFu);
    EXPECT_EQ(MyGetDiskFreeSpace((dir + "/missing/x").c_str()), 0u);
}

TEST(FileHelpersTest, CreateAllDirectory)
{
    const std::string dir = norvale::testing::MakeTestFolder("create");
    chmod(dir.c_str(), 0700);
    CreateAllDirectory((dir + "/a/b/c.txt").c_str(), 1, 1, 1);
    EXPECT_TRUE(Exists(dir + "/a/b"));
    EXPECT_FALSE(Exists(dir + "/a/b/c.txt"));
    CreateAllDirectory((dir + "/a/x/y/").c_str(), 1, 0, 5);  // closing separator: a folder
    EXPECT_TRUE(Exists(dir + "/a/x/y"));
    CreateAllDirectory((dir + "\\w").c_str(), 0, 0, 0);  // the other separator cuts as well
    EXPECT_TRUE(Exists(dir + "\\w"));
    // Existing folders keep their rights whatever the depth; new ones are not world-writable.
    struct stat st { };
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    for (const char* sub : {"/a", "/a/b", "/a/x/y"}) {
        ASSERT_EQ(stat((dir + sub).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0002, 0u) << sub;
    }
    // Paths of another system name no place here.
    CreateAllDirectory("c:\\zz_a\\b", 0, 0, 0);
    CreateAllDirectory("\\\\server\\share\\zz_a", 0, 0, 0);
    EXPECT_FALSE(Exists("c:"));
    EXPECT_FALSE(Exists("c:\\zz_a"));
    EXPECT_FALSE(Exists("\\\\server"));
}

TEST(FileHelpersTest, DeleteDirectoryRemovesTheTreeButNotLinkedFolders)
{
    const std::string dir = norvale::testing::MakeTestFolder("delete");
    const std::string outside = norvale::testing::MakeTestFolder("delete_outside");
    Write(outside + "/keep", "k");
    CreateAllDirectory((dir + "/t/a/b/").c_str(), 0, 0, 0);
    Write(dir + "/t/f1", "1");
    Write(dir + "/t/.hidden", "h");
    Write(dir + "/t/a/b/f2", "2");
    chmod((dir + "/t/a/b/f2").c_str(), 0444);
    ASSERT_EQ(symlink(outside.c_str(), (dir + "/t/link").c_str()), 0);

    EXPECT_EQ(DeleteDirectory((dir + "/t").c_str()), 0u);  // ".hidden" is passed over, so t stays
    EXPECT_FALSE(Exists(dir + "/t/a"));
    EXPECT_FALSE(Exists(dir + "/t/link"));
    EXPECT_TRUE(Exists(dir + "/t/.hidden"));
    EXPECT_TRUE(Exists(outside + "/keep"));

    DeleteFileOrDirectory((dir + "/t/.hidden").c_str());
    EXPECT_EQ(DeleteDirectory((dir + "/t").c_str()), 1u);
    EXPECT_FALSE(Exists(dir + "/t"));

    Write(dir + "/ro", "x");
    chmod((dir + "/ro").c_str(), 0444);
    DeleteFileOrDirectory((dir + "/ro").c_str());
    EXPECT_FALSE(Exists(dir + "/ro"));
}

TEST(FileHelpersTest, CopyFileReplacesTheTargetAndKeepsTimes)
{
    const std::string dir = norvale::testing::MakeTestFolder("copy");
    const std::string src = dir + "/src.sal6";
    const std::string content = Big(3 * 16384 + 100);
    Write(src, content);
    ASSERT_TRUE(platform::SetLastWriteTime(src, 1500000000));
    Write(dir + "/out/x.sal6", "");
    EXPECT_EQ(CopyFileA(src.c_str(), (dir + "/out/new/x.sal6").c_str()), 0u);  // folders made
    EXPECT_EQ(ReadFileBytes(dir + "/out/new/x.sal6"), content);

    Write(dir + "/x.sal6", "old");
    EXPECT_EQ(CopyFileA(src.c_str(), (dir + "/x.sal6").c_str()), 0u);
    EXPECT_EQ(ReadFileBytes(dir + "/x.sal6"), content);
    EXPECT_FALSE(Exists(dir + "/x~sal6"));
    platform::FileTimes times;
    ASSERT_TRUE(platform::GetFileTimes(dir + "/x.sal6", times));
    EXPECT_EQ(times.lastWrite, 1500000000);

    EXPECT_EQ(CopyFileA((dir + "/missing").c_str(), (dir + "/x.sal6").c_str()), 0xFFFFFFFFu);
    EXPECT_EQ(ReadFileBytes(dir + "/x.sal6"), content);
}

// The old target is kept beside it under a name cut in its own file name,
// never in a folder's name.
TEST(FileHelpersTest, CopyOntoAnExtensionlessTargetInAFolderWithADot)
{
    const std::string dir = norvale::testing::MakeTestFolder("copy_dotted/x.sav");
    Write(dir + "/src", "new");
    Write(dir + "/target", "old");
    EXPECT_EQ(CopyFileA((dir + "/src").c_str(), (dir + "/target").c_str()), 0u);
    EXPECT_EQ(ReadFileBytes(dir + "/target"), "new");
    EXPECT_FALSE(Exists(dir + "~target"));

    Write(dir + "/y.sal6", "old");
    EXPECT_EQ(CopyFileA((dir + "/src").c_str(), (dir + "/y.sal6").c_str()), 0u);
    EXPECT_EQ(ReadFileBytes(dir + "/y.sal6"), "new");
}

TEST(FileHelpersTest, CopyOfAnEmptyFile)
{
    const std::string dir = norvale::testing::MakeTestFolder("copy_empty");
    Write(dir + "/empty", "");
    Write(dir + "/target.txt", "old content");
    EXPECT_EQ(CopyFileA((dir + "/empty").c_str(), (dir + "/target.txt").c_str()), 0u);
    EXPECT_TRUE(Exists(dir + "/target.txt"));
    EXPECT_EQ(ReadFileBytes(dir + "/target.txt"), "");
}

TEST(FileHelpersTest, TargetThatCannotBeReplacedStaysUnchanged)
{
    const std::string dir = norvale::testing::MakeTestFolder("copy_blocked");
    Write(dir + "/src", "new");
    Write(dir + "/x.sal6", "old");
    CreateAllDirectory((dir + "/x~sal6/inside/").c_str(), 0, 0, 0);  // the backup name is taken by a folder
    EXPECT_EQ(CopyFileA((dir + "/src").c_str(), (dir + "/x.sal6").c_str()), static_cast<unsigned>(EEXIST));
    EXPECT_EQ(ReadFileBytes(dir + "/x.sal6"), "old");
}

int writesLeft = 0;
int failWith = 0;
int attempts = 0;
ssize_t FailingWriter(int fd, const void* data, size_t size, off_t offset)
{
    ++attempts;
    if (writesLeft-- > 0)
        return pwrite(fd, data, size, offset);
    errno = failWith;
    return -1;
}

class CopyFailureTest : public ::testing::Test {
protected:
    void TearDown() override { SetCopyBlockWriter(nullptr); }
};

TEST_F(CopyFailureTest, DiskFullRestoresTheOldTarget)
{
    const std::string dir = norvale::testing::MakeTestFolder("copy_full");
    Write(dir + "/src", Big(5 * 16384));
    Write(dir + "/x.sal6", "old target");
    writesLeft = 2;
    failWith = ENOSPC;
    attempts = 0;
    SetCopyBlockWriter(FailingWriter);
    EXPECT_EQ(CopyFileA((dir + "/src").c_str(), (dir + "/x.sal6").c_str()), static_cast<unsigned>(ENOSPC));
    EXPECT_EQ(attempts, 3);  // a full disk is not retried
    EXPECT_EQ(ReadFileBytes(dir + "/x.sal6"), "old target");
    EXPECT_FALSE(Exists(dir + "/x~sal6"));

    // Without an old target, nothing half-copied is left behind.
    writesLeft = 1;
    EXPECT_EQ(CopyFileA((dir + "/src").c_str(), (dir + "/fresh").c_str()), static_cast<unsigned>(ENOSPC));
    EXPECT_FALSE(Exists(dir + "/fresh"));
}

TEST_F(CopyFailureTest, TransientErrorResumesAndRepeatedErrorEnds)
{
    const std::string dir = norvale::testing::MakeTestFolder("copy_retry");
    const std::string content = Big(4 * 16384 + 7);
    Write(dir + "/src", content);

    // One failing write: the block is written again after reopening the target.
    static int failuresToGive = 0;
    static int writes = 0;
    failuresToGive = 1;
    writes = 0;
    SetCopyBlockWriter([](int fd, const void* data, size_t size, off_t offset) -> ssize_t {
        if (++writes == 2 && failuresToGive-- > 0) {
            errno = EIO;
            return -1;
        }
        return pwrite(fd, data, size, offset);
    });
    EXPECT_EQ(CopyFileA((dir + "/src").c_str(), (dir + "/t1").c_str()), 0u);
    EXPECT_EQ(ReadFileBytes(dir + "/t1"), content);

    // An error that comes back after every reopening ends the copy.
    Write(dir + "/t2", "previous");
    writesLeft = 1;
    failWith = EIO;
    attempts = 0;
    SetCopyBlockWriter(FailingWriter);
    EXPECT_EQ(CopyFileA((dir + "/src").c_str(), (dir + "/t2").c_str()), static_cast<unsigned>(EIO));
    EXPECT_LT(attempts, 20);
    EXPECT_EQ(ReadFileBytes(dir + "/t2"), "previous");
}

TEST(FileHelpersTest, CopyDir)
{
    const std::string dir = norvale::testing::MakeTestFolder("copydir");
    CreateAllDirectory((dir + "/s/sub/deeper/").c_str(), 0, 0, 0);
    Write(dir + "/s/a.txt", "a");
    Write(dir + "/s/sub/b.txt", "b");
    Write(dir + "/s/sub/deeper/c.txt", "c");
    Write(dir + "/s/.skip", "s");
    EXPECT_EQ(CopyDir((dir + "/s").c_str(), (dir + "/t").c_str()), 0u);
    EXPECT_EQ(ReadFileBytes(dir + "/t/a.txt"), "a");
    EXPECT_EQ(ReadFileBytes(dir + "/t/sub/b.txt"), "b");
    EXPECT_EQ(ReadFileBytes(dir + "/t/sub/deeper/c.txt"), "c");
    EXPECT_FALSE(Exists(dir + "/t/.skip"));
    EXPECT_EQ(CopyDir((dir + "/missing").c_str(), (dir + "/t2").c_str()), 1u);
    EXPECT_EQ(CopyDir((dir + "/s/a.txt").c_str(), (dir + "/single.txt").c_str()), 0u);
    EXPECT_EQ(ReadFileBytes(dir + "/single.txt"), "a");
}

TEST(FolderIteratorTest, PatternsAndFilter)
{
    const std::string dir = norvale::testing::MakeTestFolder("iter");
    Write(dir + "/Autosave.sk1", "12345");
    Write(dir + "/b.SK1", "");
    Write(dir + "/noext", "");
    CreateAllDirectory((dir + "/folder/").c_str(), 0, 0, 0);

    auto names = [](const std::string& pattern, uint32_t filter) {
        std::vector<std::string> out;
        CFolderIterator it;
        if (it.FindFirst(pattern, filter) != 0)
            return out;
        CFolderEntry e;
        while (it.FindNext(e) == 0)
            out.push_back(e.name);
        EXPECT_FALSE(it.IsOpen());
        return out;
    };
    EXPECT_EQ(names(dir + "/*.*", 0), (std::vector<std::string>{"Autosave.sk1", "b.SK1", "noext"}));
    EXPECT_EQ(names(dir + "/*.*", kAttrDirectory),
              (std::vector<std::string>{"Autosave.sk1", "b.SK1", "folder", "noext"}));
    EXPECT_EQ(names(dir + "\\*.sk1", 0), (std::vector<std::string>{"Autosave.sk1", "b.SK1"}));
    EXPECT_EQ(names(dir + "/?.sk?", 0), (std::vector<std::string>{"b.SK1"}));

    CFolderIterator it;
    EXPECT_EQ(it.FindFirst(dir + "/*.zip", 0), ENOENT);
    EXPECT_NE(it.FindFirst(dir + "/missing/*.*", 0), 0);
    ASSERT_EQ(it.FindFirst(dir + "/Auto*", kAttrDirectory), 0);
    CFolderEntry e;
    ASSERT_EQ(it.FindNext(e), 0);
    EXPECT_EQ(e.size, 5u);
    EXPECT_EQ(e.attributes & kAttrDirectory, 0u);
    EXPECT_GT(e.lastWrite, 0);
    EXPECT_EQ(it.FindNext(e), ENOENT);
}

}  // namespace
