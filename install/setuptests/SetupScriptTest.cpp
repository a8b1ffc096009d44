#include <gtest/gtest.h>

#include <string>

#include "install/CInstallContext.h"
#include "install/CSplitArray.h"
#include "install/ScriptSections.h"

namespace {

// Each language of the set's script carries its own letter in the version
// it stores and its own description of every file type.
TEST(SetupScriptTest, EachLanguageCarriesItsLetterAndTexts)
{
    const struct {
        char language;
        const char* version;
        const char* payroll;
        const char* remote;
    } languages[] = {{'F', "/F", "Fichier de salaires", "Comptabilisation "},
                     {'D', "/D", "Lohndatei", "Ausgelagerte Buchhaltung"}};
    for (const auto& l : languages) {
        CInstallContext context(platform::InstallScope::PerUser);
        context.srcPath = std::string(NORVALE_SETUP_DIR) + "/";
        context.script.language = l.language;
        ASSERT_EQ(context.LoadScript(), 0) << l.language;
        EXPECT_TRUE(context.script.Value(kVersion).ends_with(l.version)) << context.script.Value(kVersion);
        const std::vector<std::string>& types = context.script.List(kRegisterExt);
        ASSERT_EQ(types.size(), 3u) << l.language;
        EXPECT_EQ(CSplitArray(types[0], ",").GetAt(2), l.payroll);
        EXPECT_EQ(CSplitArray(types[1], ",").GetAt(0), ".xc1");
        EXPECT_TRUE(CSplitArray(types[2], ",").GetAt(2).starts_with(l.remote)) << types[2];
    }
}

}  // namespace
