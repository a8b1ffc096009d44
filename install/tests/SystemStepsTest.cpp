#include <sys/stat.h>

#include <gtest/gtest.h>

#include "install/CInstallContext.h"
#include "install/InstallFiles.h"
#include "install/TrueTypeName.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::MakeTestFolder;
using norvale::testing::TestUi;

std::string U16(uint16_t v)
{
    return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}

std::string U32(uint32_t v)
{
    return U16(static_cast<uint16_t>(v >> 16)) + U16(static_cast<uint16_t>(v));
}

// A font holding only a 'name' table: a Macintosh record, then the Windows
// family name "Aé" (UTF-16 big-endian).
std::string TinyFont()
{
    const std::string mac = "Mac";
    const std::string win = U16('A') + U16(0xE9);
    std::string name = U16(0) + U16(2) + U16(6 + 24);
    name += U16(1) + U16(0) + U16(0) + U16(1) + U16(static_cast<uint16_t>(mac.size())) + U16(0);
    name += U16(3) + U16(1) + U16(0x409) + U16(1) + U16(static_cast<uint16_t>(win.size())) + U16(3);
    name += mac + win;
    std::string font = U32(0x00010000) + U16(1) + U16(16) + U16(0) + U16(0);
    font += "name" + U32(0) + U32(28) + U32(static_cast<uint32_t>(name.size()));
    return font + name;
}

TEST(TrueTypeNameTest, FamilyNameFromTheWindowsRecord)
{
    EXPECT_EQ(TrueTypeFamilyName(TinyFont()), "A\xC3\xA9");
    std::string font = TinyFont();
    EXPECT_FALSE(TrueTypeFamilyName(font.substr(0, font.size() - 1)));  // the name runs past the end
    EXPECT_FALSE(TrueTypeFamilyName("not a font"));
    std::string noTables = font;
    noTables[5] = 0;
    EXPECT_FALSE(TrueTypeFamilyName(noTables));
    std::string manyTables = font;
    manyTables[4] = '\xFF';
    EXPECT_FALSE(TrueTypeFamilyName(manyTables));
    const std::string path = norvale::testing::TestRoot() + "/f.ttf";
    norvale::testing::WriteFileBytes(path, font);
    EXPECT_EQ(TrueTypeFamilyNameOf(path), "A\xC3\xA9");
    EXPECT_FALSE(TrueTypeFamilyNameOf(path + ".none"));
}

TEST(SystemStepsTest, OpeningQuestionJoinsItsLines)
{
    CInstallContext context(platform::InstallScope::PerUser);
    EXPECT_EQ(context.AskInitText(), platform::kYes);
    context.script.Value(kVersion) = "7.1.41/F";
    context.script.List(kInitText) = {"Installer %VERSION ?", ""};
    TestUi().ExpectMessageText("Installer 7.1.41/F ?\n\n", platform::kNo);
    EXPECT_EQ(context.AskInitText(), platform::kNo);
    context.answerMode = true;
    EXPECT_EQ(context.AskInitText(), platform::kYes);
}

TEST(SystemStepsTest, ProgramsStartAsArgumentVectors)
{
    CInstallContext context(platform::InstallScope::PerUser);
    context.dstPath = "/opt/App";
    context.script.List(kExecute) = {"%DSTPATH%setup", "-q \"a b\" ;rm x", "1", "0", "unpaired"};
    context.script.List(kFinalCommand) = {"%DSTPATH%tool --go,/tmp,", "/opt/My App/x,,W,-v",
                                          "%DSTPATH%viewer,%DSTPATH%,w,%DSTPATH%Lisez moi.txt"};
    TestUi()
        .ExpectStart("setup", false)
        .ExpectStart("tool", false)
        .ExpectStart("My App", false)
        .ExpectStart("viewer", false);
    context.RunPrograms();
    context.RunFinalCommands();
    const auto starts = TestUi().Starts();
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[0].request.argv, (std::vector<std::string>{"/opt/App/setup", "-q", "a b", ";rm", "x"}));
    EXPECT_EQ(starts[1].request.argv, (std::vector<std::string>{"/opt/App/tool", "--go"}));
    EXPECT_EQ(starts[1].request.folder, "/tmp");
    EXPECT_EQ(starts[2].request.argv, (std::vector<std::string>{"/opt/My App/x", "-v"}));
    EXPECT_EQ(starts[3].request.argv,
              (std::vector<std::string>{"/opt/App/viewer", "/opt/App/Lisez moi.txt"}));
    EXPECT_EQ(starts[3].request.folder, "/opt/App/");
}

TEST(SystemStepsTest, WaitedCommandRunsToItsEnd)
{
    CInstallContext context(platform::InstallScope::PerUser);
    const std::string folder = MakeTestFolder("final");
    norvale::testing::WriteFileBytes(folder + "/run.sh", "#!/bin/sh\necho done > out.txt\n");
    chmod((folder + "/run.sh").c_str(), 0755);
    context.script.List(kFinalCommand) = {folder + "/run.sh," + folder + ",W"};
    TestUi().ExpectStart("run.sh", true);
    context.RunFinalCommands();
    EXPECT_EQ(norvale::testing::ReadFileBytes(folder + "/out.txt"), "done\n");
}

TEST(SystemStepsTest, DefaultPermissionsAndServiceRecords)
{
    const std::string folder = MakeTestFolder("public");
    norvale::testing::WriteFileBytes(folder + "/data", "x");
    chmod((folder + "/data").c_str(), 0666);
    chmod(folder.c_str(), 0777);
    CInstallContext context(platform::InstallScope::PerUser);
    context.script.List(kPublicAccess) = {folder + "/", folder + "/data"};
    context.SetPublicAccess();
    struct stat st { };
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    ASSERT_EQ(stat((folder + "/data").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(SystemStepsTest, FontsRefreshTheCacheOnlyForNewFonts)
{
    CInstallContext context(platform::InstallScope::PerUser);
    context.script.List(kFonts) = {"Norvale Sans,norvale.ttf"};
    context.installedFonts = {"norvale.ttf"};
    EXPECT_EQ(context.InstallFonts(), 1);
    EXPECT_TRUE(TestUi().Starts().empty());
    context.script.List(kFonts).push_back("bad line");
    EXPECT_EQ(context.InstallFonts(), 0);
}

}  // namespace
