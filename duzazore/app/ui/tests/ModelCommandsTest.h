#pragma once
// The clerk's commands run in the program on a 2025 document made from the
// model: each test adds its employees, then runs commands one after the
// other, each answered by its own script.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platform/ScriptedUi.h"
#include "platform/SilentUi.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestRoot.h"

class ModelCommandsTest : public ::testing::Test {
protected:
    using DocumentStep = std::function<void(CDuzazoreDoc&)>;
    using CommandStep = std::pair<int, platform::ScriptedUi*>;

    void SetUp() override
    {
        platform::SetUi(&m_ui);
        LangInitModules();
        path = norvale::testing::TestRoot() + "/paie.sal6";
    }
    void TearDown() override { platform::SetUi(nullptr); }

    // Saves the model as a 2025 document holding what fill adds.
    void MakeDocument(const DocumentStep& fill)
    {
        CDuzazoreDoc doc;
        ASSERT_TRUE(doc.LoadFile(platform::ProgramFolder() + "/MODELE6.SAL6"));
        doc.EnsureUngroupedGroup();
        doc.SetYear(2025);
        fill(doc);
        doc.LinkEmployeesToGroups();
        ASSERT_TRUE(doc.SaveFile(path));
    }

    static rub::FieldId Field(const CDuzazoreDoc& doc, const char* ident, int subField)
    {
        return rub::MakeFieldId(doc.GetRubriqueTable()->FindById(ident)->GetNumero(), subField);
    }

    // Opens the document in the program on the first employee's January,
    // runs the commands, then check looks at the document.
    void Run(const std::vector<CommandStep>& steps, const DocumentStep& check = {})
    {
        CDuzazoreApp app;
        ASSERT_TRUE(app.InitInstance({path}));
        CDuzazoreDoc& doc = app.MainFrame()->ActiveFrame()->GetDocument();
        doc.SelectEmployeePeriod(0, 0);
        for (const auto& [command, script] : steps) {
            SCOPED_TRACE(command);
            platform::SetUi(script);
            EXPECT_TRUE(app.MainFrame()->Execute(command));
            platform::SetUi(&m_ui);
            EXPECT_TRUE(script->Verify());
        }
        if (check)
            check(doc);
        app.ExitInstance();
    }

    platform::SilentUi m_ui;
    std::string path;
};
