#pragma once
// A fixture for the program's windows over files made from the model: a
// silent UI service, no file reopened at start, and new files of 2027.
#include <string>

#include "duzazore/app/ui/tests/SilentUiTest.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/shell/CAppProfile.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestRoot.h"

class ModelFileTest : public SilentUiTest {
protected:
    void SetUp() override
    {
        LangInitModules();
        platform::SetUi(&m_silent);
        CAppProfile::WriteString(CAppProfile::kSettings, "LastFilename", "");
    }
    void TearDown() override
    {
        CDocumentContext::Get().Reset();
        platform::SetUi(nullptr);
    }
    // A file of 2027 made from the model in the current language, saved.
    static std::string ModelFile(const std::string& name = "Salaires 2027")
    {
        CDocumentContext::Get().modelPath = platform::ProgramFolder() + "/MODELE6.SAL6";
        CDuzazoreDoc doc;
        EXPECT_TRUE(
            doc.OnNewDocument([&name](CDuzazoreDoc::NewFileDialog, CDuzazoreDoc::NewFileAnswers& answers) {
                answers.name = norvale::testing::TestRoot() + "/" + name;
                answers.year = 2027;
                return true;
            }));
        EXPECT_TRUE(doc.SaveFile(doc.GetPathName()));
        return doc.GetPathName();
    }
};
