#include "duzazore/app/CDalvoPostingLibrary.h"

#include <gtest/gtest.h>

#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/document/CDuzazoreDoc.h"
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
                                     "#DALVO\t9.1 \tECS\r\n\r\n#NEXT\t3\r\n#VALID\t3\r\n\r\n#END\r\n");
    EXPECT_EQ(posting->Control(folder + "/Salaires.sal6", CPostingLibrary::kPayrollQuiet, &last), 0);
    EXPECT_EQ(last, 3u);
    EXPECT_EQ(posting->GetComptaFile(-1, name, flag), 0);
    EXPECT_EQ(name, "");
}

TEST(CDalvoPostingLibraryTest, BackupSetListsTheExchangeFileOfEachAccountingFile)
{
    const auto saved = CDocumentContext::Get().postingLibrary;
    CDalvoPostingLibrary::Install();
    const std::string folder = norvale::testing::MakeTestFolder("backupset");
    norvale::testing::WriteFileBytes(folder + "/Compta 2024.cre", "");
    norvale::testing::WriteFileBytes(folder + "/Salaires 2024.ecs",
                                     "#DALVO\t9.1 \tECS\r\n\r\n#NEXT\t1\r\n#VALID\t1\r\n\r\n"
                                     "#OUTFILE\t1; 01.01.2024; 31.12.2024; \"Compta 2024.cre\"; 5; 0\r\n\r\n"
                                     "#UNIQUE\t3\r\n\r\n\r\n#END\r\n");
    // The per-target file that holds its series.
    norvale::testing::WriteFileBytes(folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs",
                                     "#DALVO\t9.1 \tECS\r\n\r\n#NEXT\t1\r\n\r\n"
                                     "#OUTFILE\t1; 01.01.2024; 31.12.2024; \"Compta 2024.cre\"; 5; 0\r\n\r\n"
                                     "#SERIE\t1; 31.01.2024\r\n");
    CDuzazoreDoc doc;
    doc.GetSettings().accountingLink = 1;
    CDocumentStorage storage(doc);
    const std::string path = folder + "/Salaires 2024.sal6";
    std::string set;
    std::string setFolder;
    ASSERT_TRUE(storage.GetBackupFileSet(set, setFolder, &path));
    CDocumentContext::Get().postingLibrary = saved;
    EXPECT_EQ(set, "Salaires 2024|%1" + CDocumentContext::Get().extension +
                       "|%1.ecs/n|%1 (01-01-2024 ~ 31-12-2024).ecs/n");
}

}  // namespace
