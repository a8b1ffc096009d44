// Salary items carried from one payroll file to another, as a clerk does
// it: a loyalty bonus made in one document made from the model, exported to
// an item file from the editor, imported into another document whose
// editor lists it under its own new number, and January computed with it.
// Dialog 1645 is saved as a picture in French and German when
// NORVALE_SHOTS names a folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <cstdlib>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/entry/CDefinitionsContext.h"
#include "duzazore/entry/CDefinitionsRubriquesState.h"
#include "duzazore/entry/CImportRubriquesState.h"
#include "duzazore/entry/CNouvelleRubriqueState.h"
#include "duzazore/entry/ui/CDefinitionsRubriquesDlg.h"
#include "duzazore/entry/ui/CImportRubriquesDlg.h"
#include "duzazore/entry/ui/tests/EditorClicks.h"
#include "duzazore/entry/ui/tests/EditorSlipTest.h"
#include "kestromui/CMyListCtrl.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace rub;
using editorclicks::CheckBase;
using editorclicks::Click;
using editorclicks::ClickTab;
using editorclicks::kBonus;

// Returns the first item in the table's list whose name matches, or null when none does. Names are
// stored under a field id built from the item's own number, so that id has to be made afresh for
// each item. The tests look the bonus up by name because its number differs from one document to
// the other.
const CRubrique* FindByName(const CRubriqueTable& table, const std::string& name)
{
    for (const CRubrique* p = table.GetFirst(); p; p = p->GetNext()) {
        if (p->GetName(MakeFieldId(p->GetNumero(), kValeur)) == name)
            return p;
    }
    return nullptr;
}

// Does nothing unless the variable is set. The result of the save is not checked, so a folder that
// doesn't exist loses the pictures without failing a test.
void Shot(QWidget& window, const std::string& name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + QString::fromStdString(name) + ".png");
}

using ItemImportTest = EditorSlipTest;

TEST_F(ItemImportTest, ClerkCarriesALoyaltyBonusIntoAnotherFile)
{
    platform::ScriptedUi& ui = norvale::testing::TestUi();
    const std::string itemFile = norvale::testing::TestRoot() + "/fidelite.srb";

    // The first company's file: the bonus made in the editor, then every
    // item exported.
    CDuzazoreDoc source;
    ASSERT_TRUE(source.LoadFile(platform::ProgramFolder() + "/MODELE6.SAL6"));
    // This only queues the script. It runs when EditDocument opens the editor below, so the
    // answers for the boxes opened by its clicks must be queued before that call too.
    ui.ExpectDialog(CDefinitionsRubriquesState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CDefinitionsRubriquesState&>(s);
        CDefinitionsRubriquesDlg dialog(state);
        dialog.show();
        Click(dialog, "1031");
        ClickTab(dialog, 1);
        Click(dialog, "1230");
        ClickTab(dialog, 0);
        CheckBase(dialog, "Salaire brut");
        CheckBase(dialog, "Base AVS");
        Click(dialog, "1012");
        dialog.accept();
    });
    editorclicks::ExpectLoyaltyBonusSteps(ui);
    ui.ExpectFileChoice(itemFile);
    ASSERT_TRUE(CDefinitionsRubriquesState::EditDocument(source, false));
    ASSERT_TRUE(ui.Verify());
    // The pointer belongs to the source document's table, so source must stay alive until the
    // identifiers are compared near the end of the test.
    const CRubrique* exported = FindByName(source.GetTable(), kBonus);
    ASSERT_NE(exported, nullptr);
    // In the second file that number is taken: the bonus gets another.
    const uint16_t sourceNumber = exported->GetNumero();
    docbuild::AddItem(*doc, sourceNumber, kDonnee, kModeAlpha, "Code interne");

    ui.ExpectDialog(CDefinitionsRubriquesState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CDefinitionsRubriquesState&>(s);
        CDefinitionsRubriquesDlg dialog(state);
        dialog.show();
        Click(dialog, "1011");
        // Checked before the editor is accepted: the imported bonus must already be in the working
        // table and in the visible list. The document's own table is looked at only after
        // EditDocument returns.
        EXPECT_TRUE(state.IsModified());
        const CRubrique* bonus = FindByName(state.WorkingTable(), kBonus);
        // A failed ASSERT leaves only this lambda, not the test, so the accept below would then be
        // skipped.
        ASSERT_NE(bonus, nullptr);
        bool listed = false;
        for (int row = 0; row < state.List().GetCount(); ++row)
            listed = listed || state.List().GetItemString(row, 1) == kBonus;
        EXPECT_TRUE(listed);
        dialog.accept();
    });
    ui.ExpectFileChoice(itemFile);
    ui.ExpectDialog(CImportRubriquesState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CImportRubriquesState&>(s);
        CImportRubriquesDlg dialog(state);
        dialog.show();
        // No compare program is set by this test; the next one sets m_compareProgram and expects
        // the same button to be visible.
        EXPECT_FALSE(dialog.findChild<QPushButton*>("1026")->isVisible());
        // The bonus is the one new item, taken; the model's items are equal.
        EXPECT_EQ(state.Total(CImportRubriquesState::kNew), 1);
        EXPECT_EQ(state.Selected(CImportRubriquesState::kNew), 1);
        // A lower bound rather than an exact count, so the model can gain items without breaking
        // the test.
        EXPECT_GT(state.Total(CImportRubriquesState::kEqual), 50);
        EXPECT_EQ(state.Total(CImportRubriquesState::kNewer) + state.Total(CImportRubriquesState::kOlder), 0);
        EXPECT_EQ(state.Selected(CImportRubriquesState::kEqual), 0);
        EXPECT_EQ(dialog.findChild<QCheckBox*>("902")->checkState(), Qt::Checked);
        EXPECT_EQ(dialog.findChild<QCheckBox*>("904")->checkState(), Qt::Unchecked);
        Click(dialog, "1");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    ASSERT_TRUE(CDefinitionsRubriquesState::EditDocument(*doc, false));
    EXPECT_TRUE(ui.Verify());

    const CRubrique* bonus = FindByName(doc->GetTable(), kBonus);
    ASSERT_NE(bonus, nullptr);
    // The identifier survives the import while the number changes, which is why the computed
    // amount is read by identifier below.
    EXPECT_EQ(bonus->GetIdent(), exported->GetIdent());
    EXPECT_NE(bonus->GetNumero(), sourceNumber);
    EXPECT_TRUE(bonus->IsInTab("SALAIREM"));
    CValueSet* employee = doc->GetEmployee(0);
    ASSERT_EQ(employee->Calculate(0, kDonnee | kIndemnite | kDeduction | kBase,
                                  CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
              1);
    // 5 % of 6,000.00 = 300.00; AVS base 6,000.00 + 300.00 = 6,300.00;
    // AVS/AI/APG 5.3 % of it = 333.90; AC 1.1 % = 69.30.
    EXPECT_EQ(Value(bonus->GetIdent()), Fract64(30000, 2));
    // These amounts also prove that the ticked bases travelled with the bonus: without it in the
    // AVS base, the base would stay at 6,000.00 and the deductions would be 318.00 and 66.00.
    EXPECT_EQ(Value("SAKDKSIW"), Fract64(630000, 2));
    EXPECT_EQ(Value("DEDAVSAI"), Fract64(33390, 2));
    EXPECT_EQ(Value("DEDACEMP"), Fract64(6930, 2));
}

TEST_F(ItemImportTest, ImportDialogShowsItsTextsWholeInFrenchAndGerman)
{
    // A changed copy of the document's own table stands for the imported file, so nothing is read
    // from disk.
    CRubriqueTable file;
    file.CopyFrom(doc->GetTable());
    CRubrique* changed = file.GetFirst()->GetNext();
    // The name is stored with é as the single byte E9, whereas the label's text is compared below
    // as UTF-8, where é is C3 A9.
    changed->SetName(MakeFieldId(changed->GetNumero(), kValeur), "Nom chang\xE9", 0);
    // Makes the file's copy later than the document's item of the same number.
    changed->SetModifiedTime(changed->GetModifiedTime() + 100);
    auto* added = new CRubrique(&file, file.GetFreeNumber());
    added->SetGenre(kIndemnite);
    added->SetModes(kModeNumerique | kModeValeurUsed);
    added->SetName(MakeFieldId(added->GetNumero(), kValeur), kBonus, 0);
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    for (int language : {0, 1}) {
        // The language is pushed before the state and the dialog are built, so that both are made
        // in it, and popped at the end of each round.
        ASSERT_TRUE(LangPush(language, true));
        CImportRubriquesState state(file, doc->GetTable());
        state.m_compareProgram = "/usr/bin/true";
        CImportRubriquesDlg dialog(state);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* list = dialog.findChild<CMyListCtrl*>("1003");
        // Selects the second row, whose item the label 1215 then describes.
        list->setCurrentItem(list->topLevelItem(1));
        if (language == 0) {
            // The literal is split after A9 because a hex escape takes every hex digit that
            // follows: the "e" of "Donnée" would otherwise be read as part of it.
            EXPECT_EQ(dialog.findChild<QLabel*>("1215")->text().toStdString(), "@Donn\xC3\xA9"
                                                                               "e:Nom chang\xC3\xA9");
        }
        editorclicks::ExpectTextsWhole(dialog, std::to_string(language));
        EXPECT_TRUE(dialog.findChild<QPushButton*>("1026")->isVisible());
        Shot(dialog, "1645-" + std::to_string(language));
        dialog.done(QDialog::Rejected);
        LangPop();
    }
}

}  // namespace
