#include "install/ScriptReader.h"

#include <gtest/gtest.h>

#include "install/InstallPaths.h"
#include "platform/Registry.h"
#include "install/tests/InstallTestScript.h"
#include "testsupport/TestUi.h"

namespace {

using installtest::MinimalSections;
using installtest::ScriptFixture;
using installtest::WithEof;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;

TEST(ScriptReaderTest, HeadersMatchWithoutCaseAndByLanguage)
{
    ScriptFixture f;
    const std::string script =
        WithEof(MinimalSections() + "[files]\r\na.txt,,,,1\r\n[FILES.D]\r\nde.txt,,,,1\r\n"
                                    "[FILES.F]\r\nfr.txt,,,,1\r\n[FOO]\r\nignored\r\n");
    TestUi().ExpectMessageText("Unknown command [FOO]");
    ASSERT_EQ(f.Load(script), 0);
    EXPECT_EQ(f.context.script.List(kFiles), (std::vector<std::string>{"a.txt,,,,1", "fr.txt,,,,1"}));

    f.context.script.language = 'D';
    TestUi().ExpectMessageText("Unknown command [FOO]");
    ASSERT_EQ(f.context.LoadScript(), 0);
    EXPECT_EQ(f.context.script.List(kFiles), (std::vector<std::string>{"a.txt,,,,1", "de.txt,,,,1"}));
}

TEST(ScriptReaderTest, UnknownHeaderOfTheLanguageRefusesTheScript)
{
    ScriptFixture f;
    TestUi().ExpectMessage(41028);
    EXPECT_EQ(f.Load(WithEof(MinimalSections() + "[FOO.F]\r\n")), 1);
    EXPECT_NE(TestUi().Boxes().back().text.find("[FOO.F]"), std::string::npos);
}

TEST(ScriptReaderTest, HeaderLinesOfAnyLengthAreSafe)
{
    ScriptFixture f;
    for (const char* line : {"[", "[]", "[.", "[.F]"}) {
        int section = 0;
        if (std::string(line) == "[.F]")
            TestUi().ExpectMessage(41028);
        else
            TestUi().ExpectMessageText("Unknown command");
        CScriptReader(f.context).ParseSectionHeader(line, section);
    }
    int section = 7;
    EXPECT_EQ(CScriptReader(f.context).ParseSectionHeader("x", section), -1);
    EXPECT_EQ(section, 7);
}

TEST(ScriptReaderTest, PreprocessorFollowsItsStates)
{
    ScriptFixture f;
    const std::string script = WithEof(
        MinimalSections() + "[DELETE]\r\n"
                            "#if\r\nbare\r\n#endif\r\n"
                            "#if _WIN32\r\nwin\r\n#else\r\nnot-win\r\n#else\r\nstill-not\r\n#endif\r\n"
                            "#if LINUX|MACOS\r\nbad\r\n#else\r\nelse-of-bad\r\n#endif\r\n"
                            "#if PERUSER\r\nuser\r\n#endif\r\n"
                            "#if SYSTEMWIDE\r\nsystem\r\n#if LINUX\r\nstill-false\r\n#endif\r\nafter\r\n");
    // Per user, the true "#if LINUX" inside the false block leaves it false.
    TestUi().ExpectMessageText("Expression incorrecte:\n#if LINUX|MACOS");
    ASSERT_EQ(f.Load(script), 0);
    EXPECT_EQ(f.context.script.List(kDelete),
              (std::vector<std::string>{"bare", "win", "else-of-bad", "user", "after"}));

    ScriptFixture system(platform::InstallScope::SystemWide);
    TestUi().ExpectMessageText("Expression incorrecte");
    ASSERT_EQ(system.Load(script), 0);
    EXPECT_EQ(system.context.script.List(kDelete),
              (std::vector<std::string>{"bare", "win", "else-of-bad", "system", "still-false", "after"}));
}

TEST(ScriptReaderTest, LinesAreCleanedAndFiledByKind)
{
    ScriptFixture f;
    const std::string script = WithEof(MinimalSections() + "[STRINGS]\r\nA = \"x;y\"\r\n"
                                                           "[ADMIN]\r\nignored line\r\n"
                                                           "[LICENSETEXT]\r\nfirst\r\n\r\nthird\r\n"
                                                           "[DELETE]\r\n\r\n  spaced  \r\n"
                                                           "[WWWLINK]\r\none\r\ntwo\r\n"
                                                           "[WWWINFOTEXT]\r\nl1\r\n\r\nl3\r\n"
                                                           "[WARNDIR]\r\nw1\r\nw2\r\n"
                                                           "[WARNDIRCOND]\r\na,b,==\r\nnot taken\r\n"
                                                           "[COLORS]\r\n300,-4\r\n"
                                                           "[IMAGE]\r\n-1\r\n[SIZE]\r\n-5\r\n");
    ASSERT_EQ(f.Load(script), 0);
    const CInstallScript& s = f.context.script;
    EXPECT_EQ(s.List(kStrings), (std::vector<std::string>{"A = \"x"}));
    EXPECT_TRUE(s.Flag(kAdmin));
    EXPECT_EQ(s.List(kLicenseText), (std::vector<std::string>{"first", "", "third"}));
    EXPECT_EQ(s.List(kDelete), (std::vector<std::string>{"spaced"}));
    EXPECT_EQ(s.Value(kWwwLink), "one");
    EXPECT_EQ(s.Value(kWwwInfoText), "l1\n\nl3");
    EXPECT_EQ(s.Value(kWarnDir), "w1\nw2\n");
    EXPECT_EQ(s.Value(kWarnDirCond), "a,b,==");
    EXPECT_EQ(s.red, 255);
    EXPECT_EQ(s.green, 0);
    EXPECT_EQ(s.blue, 255);
    EXPECT_EQ(s.image, 143);
    EXPECT_EQ(s.size, 0);
    EXPECT_EQ(s.Value(kDefaultDir),
              platform::ProgramFilesFolder(platform::InstallScope::PerUser) + "/Norvale");
}

TEST(ScriptReaderTest, SecondReadingKeepsTheFirstLinkAndEmptiesTexts)
{
    ScriptFixture f;
    const std::string script =
        WithEof(MinimalSections() + "[WWWLINK.F]\r\nhttp://fr\r\n[WWWLINK.D]\r\nhttp://de\r\n"
                                    "[WARNDIR]\r\nonce\r\n[DESKTOPICONON]\r\n");
    ASSERT_EQ(f.Load(script), 0);
    EXPECT_TRUE(f.context.script.Flag(kDesktopIconOn));
    f.context.script.language = 'D';
    ASSERT_EQ(f.context.LoadScript(), 0);
    EXPECT_EQ(f.context.script.Value(kWwwLink), "http://fr");
    EXPECT_EQ(f.context.script.Value(kWarnDir), "once\n");
}

TEST(ScriptReaderTest, EndChecksNameWhatIsMissing)
{
    struct Case {
        std::string script;
        int message;  // 0: accepted
        const char* part;
    } cases[] = {
        {MinimalSections() + "[EOF]\r\n", 41018, "[EOF]\n"},
        {"[TITLE]\r\nt\r\n[EOF]\r\nx\r\n", 41018,
         "[SIZE]\n[DISKID]\n[DBOX]\n[DEFAULTDIR]\n[UNINSTALLFILE]\n"},
        {"[PATCH]\r\n7.1.40\r\n[TITLE]\r\nt\r\n[DISKID]\r\nd\r\n[EOF]\r\nx\r\n", 0, ""},
        {"[PATCH]\r\n" + std::string(100, '7') + "\r\n[TITLE]\r\nt\r\n[DISKID]\r\nd\r\n[EOF]\r\nx\r\n", 41018,
         "[SIZE]\n"},
        {WithEof(MinimalSections() + "[DESKTOPICON]\r\nbox\r\nn\r\nt\r\na\r\n"), 0, ""},
        {WithEof(MinimalSections() + "[DESKTOPICON]\r\nbox\r\nn\r\nt\r\na\r\nn\r\nt\r\na\r\nn\r\nt\r\na\r\n"),
         0, ""},
        {WithEof(MinimalSections() + "[DESKTOPICON]\r\nbox\r\nn\r\n"), -1, "[DESKTOPICON] != 4|7|10|..."},
        {WithEof(MinimalSections() + "[DESKTOPICON]\r\nbox\r\nn\r\nt\r\n"), -1,
         "[DESKTOPICON] != 4|7|10|..."},
        {WithEof(MinimalSections() + "[WORKINGDIR]\r\none\r\n"), -1, "[WORKINGDIR] != 2"},
    };
    for (const Case& c : cases) {
        ScriptFixture f;
        if (c.message > 0)
            TestUi().ExpectMessage(c.message);
        else if (c.message < 0)
            TestUi().ExpectMessageText(c.part);
        EXPECT_EQ(f.Load(c.script), c.message == 0 ? 0 : 1) << c.script;
        if (c.message > 0) {
            EXPECT_NE(TestUi().Boxes().back().text.find(c.part), std::string::npos)
                << TestUi().Boxes().back().text;
        }
    }
}

TEST(ScriptReaderTest, MissingScriptIsLookedForInThe32Folder)
{
    ScriptFixture f;
    TestUi().ExpectMessage(41015);
    EXPECT_EQ(f.context.LoadScript(), 1);
    EXPECT_NE(TestUi().Boxes().back().text.find(f.source + "/32/Install.ini"), std::string::npos);
    ASSERT_EQ(f.context.debugLines.size(), 1u);

    ScriptFixture layout;
    norvale::testing::MakeTestFolder("source/32");
    WriteFileBytes(layout.source + "/32/Install.ini", WithEof(MinimalSections()));
    EXPECT_EQ(layout.context.LoadScript(), 0);
    EXPECT_EQ(layout.context.script.scriptPath, layout.source + "/32/Install.ini");
}

TEST(ScriptReaderTest, WildcardEntriesListEveryFileWithItsSize)
{
    ScriptFixture f;
    norvale::testing::MakeTestFolder("source/data");
    WriteFileBytes(f.source + "/data/b.txt", "12345");
    WriteFileBytes(f.source + "/data/a.txt", "1");
    WriteFileBytes(f.source + "/data/xa.txt", "12");
    WriteFileBytes(f.source + "/data/.hidden.txt", "1");
    WriteFileBytes(f.source + "/data/c.bin", "1");
    norvale::testing::MakeTestFolder("source/data/d.txt");
    ASSERT_EQ(f.Load(WithEof(MinimalSections() + "[FILES]\r\ndata\\*.txt,%DSTPATH%Data,N,R,0\r\n"
                                                 "data\\x*.txt,,N\r\n")),
              0);
    EXPECT_EQ(f.context.script.List(kFiles),
              (std::vector<std::string>{"data\\a.txt,%DSTPATH%Data,N,R,1", "data\\b.txt,%DSTPATH%Data,N,R,5",
                                        "data\\xa.txt,%DSTPATH%Data,N,R,2", "data\\xa.txt,,2"}));
}

TEST(ScriptReaderTest, LongLinesStayWhole)
{
    ScriptFixture f;
    const std::string longPath = "bin/" + std::string(300, 'p') + ".so,,N,,1";
    ASSERT_EQ(f.Load(WithEof(MinimalSections() + "[FILES]\r\n" + longPath + "\r\n")), 0);
    EXPECT_EQ(f.context.script.List(kFiles), (std::vector<std::string>{longPath}));
}

TEST(ScriptReaderTest, TitleInWindows1252BecomesUtf8)
{
    ScriptFixture f;
    std::string script = MinimalSections();
    script.replace(script.find("Salaires"), 8, "Salaires \xE0\xA0jour");
    ASSERT_EQ(f.Load(WithEof(script)), 0);
    EXPECT_EQ(f.context.script.Value(kTitle), "Salaires \xC3\xA0 jour %VERSION");
}

TEST(ScriptReaderTest, CreateFilesLineWithoutThreeFieldsIsRefused)
{
    ScriptFixture f;
    TestUi().ExpectMessageText("[CREATEFILES]: nb. de param\xE8tres != 3\ndata.bin,70");
    EXPECT_EQ(f.Load(WithEof(MinimalSections() + "[CREATEFILES]\r\ndata.bin,70\r\n")), 1);
}

TEST(ScriptReaderTest, RegisterExtWithWrongCountIsKeptAfterItsBox)
{
    ScriptFixture f;
    TestUi().ExpectMessageText("[REGISTEREXT]: nb. de param");
    ASSERT_EQ(f.Load(WithEof(MinimalSections() + "[REGISTEREXT]\r\na,b\r\n")), 0);
    EXPECT_EQ(f.context.script.List(kRegisterExt).size(), 1u);
}

TEST(ScriptReaderTest, NetworkSectionsFillThePlainMembersOnlyInANetworkScript)
{
    ScriptFixture f;
    ASSERT_EQ(f.Load(WithEof(MinimalSections() + "[TITLENET]\r\nnet\r\n[STRINGSNET]\r\nN=1\r\n")), 0);
    EXPECT_EQ(f.context.script.Value(kTitle), "Salaires %VERSION");
    EXPECT_TRUE(f.context.script.List(kStrings).empty());

    ScriptFixture net;
    const std::string script = "[NETINSTALL]\r\n" + MinimalSections() +
                               "[TITLENET]\r\nnet\r\n[DEFAULTDIRNET]\r\n/srv/app\r\n[STRINGSNET]\r\nN=1\r\n";
    ASSERT_EQ(net.Load(WithEof(script)), 0);
    EXPECT_EQ(net.context.script.Value(kTitle), "net");
    EXPECT_EQ(net.context.script.Value(kDefaultDir), "/srv/app");
    EXPECT_EQ(net.context.script.List(kStrings), (std::vector<std::string>{"N=1"}));
}

TEST(ScriptReaderTest, IncludedLicenceJoinsTheLicenceText)
{
    ScriptFixture f;
    WriteFileBytes(f.source + "/licence.txt", "L1\r\nL2");
    ASSERT_EQ(f.Load(WithEof(MinimalSections() +
                             "[LICENSETEXT]\r\nhead\r\n[INCLUDELICENSETEXT]\r\nlicence.txt\r\n")),
              0);
    EXPECT_EQ(f.context.script.List(kLicenseText), (std::vector<std::string>{"head", "L1", "L2"}));

    ScriptFixture missing;
    TestUi().ExpectMessageText("Erreur fatale: le fichier\n");
    EXPECT_EQ(missing.Load(WithEof(MinimalSections() + "[INCLUDELICENSETEXT]\r\nnone.txt\r\n")), 1);
}

TEST(ScriptReaderTest, WorkingDirTakesTheStoredFolderWhenThereIsOne)
{
    ScriptFixture f;
    const std::string script =
        WithEof(MinimalSections() +
                "[WORKINGDIR]\r\n%DOCUMENTS%Salaires\r\nHKCU,Software\\Norvale\\S,WorkingDir\r\n");
    ASSERT_EQ(f.Load(script), 0);
    EXPECT_EQ(f.context.wrkPath, platform::DocumentsFolder() + "/Salaires");

    const std::string stored = norvale::testing::TestRoot() + "/stored/docs";
    platform::Registry::CreateKey(platform::RegRoot::CurrentUser, "Software\\Norvale\\S");
    platform::Registry::SetString(platform::RegRoot::CurrentUser, "Software\\Norvale\\S", "WorkingDir",
                                  stored);
    ASSERT_EQ(f.context.LoadScript(), 0);
    EXPECT_EQ(f.context.wrkPath, stored + "/");
    EXPECT_TRUE(norvale::testing::PathExists(stored));
}

}  // namespace
