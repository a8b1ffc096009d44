#include <gtest/gtest.h>

#include "install/CInstallAbort.h"
#include "install/InstallText.h"
#include "install/RegistryLines.h"
#include "install/tests/InstallTestScript.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;
using platform::Registry;
using platform::RegRoot;

struct VariablesTest : ::testing::Test {
    VariablesTest()
        : context(platform::InstallScope::PerUser)
    {
        context.srcPath = "/media/setup/";
        context.wrkPath = "/home/u/Documents/Salaires";
        context.user1 = "Anne";
        context.script.Value(kVersion) = "7.1.41/F";
        context.script.Value(kPatch) = "7.1.40";
        context.script.Value(kExemples) = "Exemples";
    }
    std::string Expanded(std::string text)
    {
        int ok = -1;
        context.ExpandVariables(text, nullptr, &ok);
        return ok == 1 ? text : "undefined: " + text;
    }
    CInstallContext context;
};

TEST_F(VariablesTest, BuiltInsReplaceEveryOccurrenceWithPathSeparators)
{
    const std::string progfiles = platform::ProgramFilesFolder(platform::InstallScope::PerUser);
    const std::string fonts = platform::FontsFolder(platform::InstallScope::PerUser);
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"%SRCPATH%Install.ini", "/media/setup/Install.ini"},
        {"%SRCPATH%", "/media/setup/"},
        {"%SRCPATH%\\x", "/media/setup\\x"},
        {"%SRCPATH%/x", "/media/setup/x"},
        {"%DSTPATH%bin", "%DSTPATH%bin"},
        {"%ROOTDRIVE%x", "/x"},
        {"%PROGFILES%Norvale", progfiles + "/Norvale"},
        {"%FONTDIR%a %FONTDIR%b %FONTDIR%c", fonts + "/a " + fonts + "/b " + fonts + "/c"},
        {"%COMFILESPATH%", progfiles + "/Norvale/Common"},
        {"%EXEMPLEPATH%a.sal6", "/home/u/Documents/Salaires/Exemples/a.sal6"},
        {"%USER1%,%USER2%,%VERSION%", "Anne,,7.1.41/F"},
        {"%DOCUMENTS%", platform::DocumentsFolder() + "/"},
        {"100 % sure, %lower", "100 % sure, %lower"},
        {"50%", "undefined: 50%"},
        {"%SYSTEM%x", "undefined: %SYSTEM%x"},
        {"%WINDOWS%", "undefined: %WINDOWS%"},
        {"%DSTPATH% then %NOPE%", "undefined: %DSTPATH% then %NOPE%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expanded(c.text), c.expected) << c.text;

    context.dstPath = "/opt/app/";
    EXPECT_EQ(Expanded("%DSTPATH%bin"), "/opt/app/bin");
}

TEST_F(VariablesTest, SystemWideScopeHasNoDocumentsAndItsOwnPrograms)
{
    CInstallContext system(platform::InstallScope::SystemWide);
    std::string text = "%DOCUMENTS%|%PROGFILES%";
    system.ExpandVariables(text);
    EXPECT_EQ(text, "/|" + platform::ProgramFilesFolder(platform::InstallScope::SystemWide) + "/");
}

TEST_F(VariablesTest, DefinitionsExpandOnceAndReadTheRegistry)
{
    Registry::CreateKey(RegRoot::LocalMachine, "Software\\Norvale\\Old");
    Registry::SetString(RegRoot::LocalMachine, "Software\\Norvale\\Old", "Dir", "/old/place");
    context.script.List(kStrings) = {"SELF = \"a%SELF%b\"", "OLD = $HKLM,Software\\Norvale\\Old,Dir",
                                     "NONE = $HKLM,Software\\Missing,Dir", "broken line", "LAST = \"v\""};
    std::string last;
    std::string text = "%SELF%|%OLD%|%NONE%|%LAST%";
    int ok = 0;
    context.ExpandVariables(text, &last, &ok);
    EXPECT_EQ(ok, 0);  // the self-reference leaves %SELF% inside, which is undefined
    EXPECT_EQ(text, "a%SELF%b|/old/place||v");
    EXPECT_EQ(last, "v");
    EXPECT_EQ(CInstallContext::LookupDefinition(context.script.List(kStrings), "%LAST%"), "v");
    EXPECT_EQ(CInstallContext::LookupDefinition(context.script.List(kStrings), "%last%"), "");
}

TEST_F(VariablesTest, UndefinedVariableWithoutOkStopsThroughTheDriver)
{
    context.answerMode = true;
    std::string text = "%NOPE%";
    TestUi().ExpectMessageText("Fatal error: undefined variable\n%NOPE%");
    EXPECT_THROW(context.ExpandVariables(text), CInstallAbort);
    EXPECT_FALSE(context.answerMode);
}

TEST_F(VariablesTest, TitlesAndConditions)
{
    EXPECT_EQ(context.ExpandTitle("v%VERSION p%PATCH %VERSION%"), "v7.1.41/F p7.1.40 7.1.41/F%");
    context.script.List(kStrings) = {"LANG = F"};
    EXPECT_TRUE(context.EvalConditionLine("%LANG%,f,=="));
    EXPECT_FALSE(context.EvalConditionLine("%LANG%,f,!="));
    EXPECT_TRUE(context.EvalConditionLine("%LANG%,D,!="));
    EXPECT_FALSE(context.EvalConditionLine("a,a,="));
    EXPECT_FALSE(context.EvalConditionLine(""));
}

TEST(RegistryLinesTest, WriteAndReadLines)
{
    const std::string key = "Software\\Norvale\\T";
    WriteRegistryLine("HKCU," + key + ",Hex,hex,0a000000");
    WriteRegistryLine("HKCU," + key + ",Upper,hex,0A000000");
    WriteRegistryLine("HKCU," + key + ",Short,hex,0a00");
    WriteRegistryLine("HKCU," + key + ",Count,inc,x");
    WriteRegistryLine("HKCU," + key + ",Text,string,hello");
    WriteRegistryLine("hkcu," + key + ",Lower,string,x");
    WriteRegistryLine("HKCU," + key + ",Four");
    EXPECT_EQ(Registry::GetValue(RegRoot::CurrentUser, key, "Hex")->data, std::string("\x0a\0\0\0", 4));
    EXPECT_FALSE(Registry::GetValue(RegRoot::CurrentUser, key, "Upper"));
    EXPECT_FALSE(Registry::GetValue(RegRoot::CurrentUser, key, "Short"));
    EXPECT_FALSE(Registry::GetValue(RegRoot::CurrentUser, key, "Lower"));
    EXPECT_FALSE(Registry::GetValue(RegRoot::CurrentUser, key, "Four"));
    EXPECT_EQ(Registry::GetDword(RegRoot::CurrentUser, key, "Count"), 1u);
    Registry::SetDword(RegRoot::CurrentUser, key, "Count", 3);
    WriteRegistryLine("HKCU," + key + ",Count,inc,0");
    WriteRegistryLine("HKCU," + key + ",Count,inc,");  // four fields: nothing
    EXPECT_EQ(Registry::GetDword(RegRoot::CurrentUser, key, "Count"), 4u);

    std::string value;
    EXPECT_TRUE(ReadRegistryLine("HKCU," + key + ",Text,ignored", value));
    EXPECT_EQ(value, "hello");
    EXPECT_FALSE(ReadRegistryLine("hkcu," + key + ",Text", value));
    EXPECT_FALSE(ReadRegistryLine("HKCU," + key, value));
    EXPECT_FALSE(ReadRegistryLine("HKCU," + key + ",Missing", value));

    const std::string big(2000, 'b');
    Registry::SetString(RegRoot::CurrentUser, key, "Big", big);
    EXPECT_TRUE(ReadRegistryLine("HKCU," + key + ",Big", value));
    EXPECT_EQ(value, big);
}

TEST(InstallTextTest, EscapeUrl)
{
    EXPECT_EQ(EscapeUrl("a b&c=d?e%f09"), "a%20b%26c%3dd%3fe%25f09");
}

}  // namespace
