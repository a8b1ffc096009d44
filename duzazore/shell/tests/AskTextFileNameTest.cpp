#include <gtest/gtest.h>

#include "duzazore/core/CLangState.h"
#include "duzazore/shell/AskTextFileName.h"
#include "platform/UiService.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

TEST(AskTextFileNameTest, OtherExtensionsAreOfferedAmongAllFilesOnly)
{
    LangInitModules();
    std::string path;
    TestUi()
        .ExpectFileChoice("/home/u/liste.txt")
        .ExpectFileChoice(std::nullopt)
        .ExpectFileChoice("/x/a.csv");
    EXPECT_EQ(AskTextFileName(path), platform::kOk);
    EXPECT_EQ(path, "/home/u/liste.txt");
    std::string kept = "C:\\Listes\\salaires.csv";
    EXPECT_EQ(AskTextFileName(kept), platform::kCancel);
    EXPECT_EQ(kept, "C:\\Listes\\salaires.csv");
    std::string csv = "/x/a.csv";
    EXPECT_EQ(AskTextFileName(csv), platform::kOk);

    const auto choices = TestUi().FileChoices();
    EXPECT_EQ(choices[0].initialFile, ".txt");
    EXPECT_EQ(choices[0].filter, "Fichiers texte (*.txt)|*.txt|Tous (*.*)|*.*||");
    EXPECT_EQ(choices[0].defaultExtension, "txt");
    EXPECT_TRUE(choices[0].save && choices[0].overwritePrompt);
    EXPECT_EQ(choices[1].initialFolder, "C:\\Listes");
    EXPECT_EQ(choices[1].initialFile, "salaires.csv");
    EXPECT_EQ(choices[1].filter, "Tous (*.*)|*.*||");
    EXPECT_EQ(choices[1].defaultExtension, "");
    EXPECT_EQ(choices[2].initialFolder, "/x");
    CLangState::Instance().Reset();
}

}  // namespace
