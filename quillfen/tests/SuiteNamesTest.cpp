// The suite's names: years read from file names, display names and the
// save question.
#include <gtest/gtest.h>

#include "quillfen/CQuillfenApp.h"
#include "quillfen/SuiteNames.h"
#include "quillfen/tests/QuillfenFixture.h"

namespace quillfen::testing {

namespace {

    using NamesTest = QuillfenTest;

    TEST(SuiteYearOfNameTest, ReadsTheFourDigitsBeforeTheLastDot)
    {
        const struct {
            const char* name;
            int year;
        } cases[] = {
            {"Rozizuze 2006.sal6-vk", 2006},
            {"/data/2025.x/Compta 1999.cre-vk", 1999},
            {"C:\\Data\\Rozizuze 2004.sal-vk", 2004},
            {"Facturation.cre-vk", 0},
            {"2007", 2007},  // no dot: the first four
            {"a.b", 0},      // fewer than four before the dot
            {"Paie 20x6.sal6", 0},
            {"", 0},
        };
        for (const auto& c : cases)
            EXPECT_EQ(SuiteYearOfName(c.name), c.year) << c.name;
    }

    TEST_F(NamesTest, DocumentNamesMarkExamplesOnlyInAFolder)
    {
        CQuillfenApp::Get().SetProgram('F', 5);
        EXPECT_EQ(SuiteDocumentName("C:\\Data\\duzazore-exemple-2006.sal6-vk"), "Rozizuze 2006 (Exemple)");
        EXPECT_EQ(SuiteDocumentName("/data/duzazore-Exemple-2005.sal6-vk"), "Rozizuze 2005 (Exemple)");
        EXPECT_EQ(SuiteDocumentName("Rozizuze 2006.sal6-vk"), "Rozizuze 2006");
        EXPECT_EQ(SuiteDocumentName("duzazore-exemple-2006.sal6-vk"), "Rozizuze 2006");
        CQuillfenApp::Get().SetProgram('D', 1);
        EXPECT_EQ(SuiteDocumentName("/d/compta-exemple-2003.cre-vk"), "Finanzbuchhaltung 2003 (Beispiel)");
        EXPECT_EQ(CQuillfenApp::Get().Title(), "Finanzbuchhaltung QZ");
    }

    TEST_F(NamesTest, SaveQuestionByType)
    {
        CQuillfenApp& app = CQuillfenApp::Get();
        app.SetProgram('F', 1);
        EXPECT_EQ(SuiteSaveModifiedText("Compta 2006.cre-vk"),
                  "Enregistrer les modifications dans la Comptabilit\xe9 2006 ?");
        app.SetProgram('F', 0);
        EXPECT_EQ(SuiteSaveModifiedText("Rozizuze 2006.sal-vk"),
                  "Enregistrer les modifications dans les Rozizuze 2006 ?");
        app.SetProgram('D', 2);
        EXPECT_EQ(SuiteSaveModifiedText("Facturation.cre-vk"), "Wollen Sie die \xc4nderungen speichern ?");
        // The payroll types have no question of their own.
        app.SetProgram('F', 5);
        EXPECT_EQ(SuiteSaveModifiedText("Rozizuze 2006.sal6-vk"), "");
    }

    TEST_F(NamesTest, ProgramTitleAndTypesOutsideTheTable)
    {
        CQuillfenApp& app = CQuillfenApp::Get();
        app.SetProgram('F', 4);
        EXPECT_EQ(app.Title(), "Rozizuze");
        app.SetProgram('F', 2);
        EXPECT_EQ(app.Title(), "Facturation VK");
        // A type outside the table keeps the one set before; a letter without
        // windows gives French.
        app.SetProgram('I', 6);
        EXPECT_EQ(app.Type(), 2);
        app.SetProgram('D', -1);
        EXPECT_EQ(app.Type(), 2);
        EXPECT_EQ(app.Title(), "Faktura QZ");
    }

}  // namespace

}  // namespace quillfen::testing
