#include "duzazore/app/CDalvoPostingLibrary.h"

#include <gtest/gtest.h>

#include "duzazore/document/CDocumentContext.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"

namespace {

TEST(CDalvoPostingLibraryTest, ControlsThroughThePostingLibrary)
{
    const auto saved = CDocumentContext::Get().postingLibrary;
    CDalvoPostingLibrary::Install();
    const std::unique_ptr<CPostingLibrary> posting = CDocumentContext::Get().postingLibrary();
    CDocumentContext::Get().postingLibrary = saved;
    const std::string folder = norvale::testing::MakeTestFolder("posting");
    uint32_t last = 3;
    // A document without exchange file: nothing is created.
    EXPECT_EQ(posting->Control(folder + "/Salaires.sal6", CPostingLibrary::kPayrollQuiet, &last), 1);
    EXPECT_FALSE(norvale::testing::PathExists(folder + "/Salaires.ecs"));
    std::string name = "x";
    int flag = 0;
    EXPECT_EQ(posting->GetComptaFile(-1, name, flag), 0);
    // An exchange file without targets lists none.
    norvale::testing::WriteFileBytes(folder + "/Salaires.ecs",
                                     "#DALVO\t9.1 \tECS\r\n\r\n#NEXT\t3\r\n#VALID\t3\r\n");
    EXPECT_EQ(posting->Control(folder + "/Salaires.sal6", CPostingLibrary::kPayrollQuiet, &last), 0);
    EXPECT_EQ(last, 3u);
    EXPECT_EQ(posting->GetComptaFile(-1, name, flag), 0);
    EXPECT_EQ(name, "");
}

}  // namespace
