#include "duzazore/app/CFilePropState.h"

#include <gtest/gtest.h>

#include "duzazore/core/CLangState.h"

namespace {

TEST(FilePropStateTest, ProgramThatWroteTheFile)
{
    LangInitModules();
    const struct {
        int major, minor, build;
        const char* expected;
    } cases[] = {
        {7, 1, 69, "Tobrin Rozizuze 7.1.069"},
        {7, 1, 41, "Tobrin Rozizuze 7.1.041"},
        {7, 1, 40, "Tobrin Rozizuze 7.1.040 ( ancien )"},
        {3, 2, 'b', "Tobrin Rozizuze 3.2b ( ancien )"},
        {3, 2, 5, "Tobrin Rozizuze 3.2 ( ancien )"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFilePropState::GeneratedWith(c.major, c.minor, c.build), c.expected);
}

TEST(FilePropStateTest, NameAndFolderSplitAtTheLastSeparator)
{
    CFilePropState state("/home/paie/2025/paie 2025.sal6", "", 0, 0);
    EXPECT_EQ(state.NamePart(), "paie 2025.sal6");
    EXPECT_EQ(state.FolderPart(), "/home/paie/2025/");
    // A file that is not there has no date.
    EXPECT_EQ(state.m_date, "");
    CFilePropState windows("C:\\Salaires\\paie.sal6", "", 0, 0);
    EXPECT_EQ(windows.NamePart(), "paie.sal6");
    EXPECT_EQ(windows.FolderPart(), "C:\\Salaires\\");
}

}  // namespace
