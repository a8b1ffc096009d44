// The salary-item definitions editor's window on a document made from the
// model, as a clerk uses it: a new allowance, its calculation and its bases,
// then January's salary and pay slip, where the new allowance has its line
// above the gross it counts in.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/CEmplTab.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/CPagePrinter.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/entry/CDefinitionsContext.h"
#include "duzazore/entry/CDefinitionsRubriquesState.h"
#include "duzazore/entry/CNouvelleRubriqueState.h"
#include "duzazore/entry/ui/CDefinitionsRubriquesDlg.h"
#include "duzazore/entry/ui/CRubriquePage.h"
#include "duzazore/entry/ui/tests/EditorClicks.h"
#include "duzazore/entry/ui/tests/EditorSlipTest.h"
#include "testsupport/TestUi.h"

namespace {

using namespace rub;
using editorclicks::CheckBase;
using editorclicks::Click;
using editorclicks::ClickTab;
using editorclicks::kBonus;

using DefinitionsEditorTest = EditorSlipTest;

// Works the definitions editor's window through its Qt controls, which are found by numeric object
// names, on the document the fixture provides. The first test lets the program open the window
// itself: handlers queued in the scripted UI play the clerk, and the saved item is then followed
// through January's calculation into a printed PDF. The other tests build a
// CDefinitionsRubriquesState directly, load its items before putting a dialog on it, and check
// text widths, the list's name column and the keyboard order.
TEST_F(DefinitionsEditorTest, ClerkAddsALoyaltyBonusThatTheSlipCounts)
{
    platform::ScriptedUi& ui = norvale::testing::TestUi();
    // Queuing runs nothing yet: the handler is called when EditDocument opens the window below. A
    // failed ASSERT inside it leaves only the handler, so the test body goes on and the later
    // checks still run.
    ui.ExpectDialog(CDefinitionsRubriquesState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CDefinitionsRubriquesState&>(s);
        CDefinitionsRubriquesDlg dialog(state);
        dialog.show();
        ASSERT_EQ(state.Kind(), kIndemnite);
        Click(dialog, "1031");
        // By now the new item's name dialog has been answered, inside the click above. kBonus
        // holds the é as the single byte E9, so this compares the model's one-byte text, whereas
        // the slip's text is matched as UTF-8 at the end.
        ASSERT_EQ(state.Current()->GetName(MakeFieldId(state.Current()->GetNumero(), kValeur)), kBonus);
        ClickTab(dialog, 1);
        // Tabs are clicked by position, so the page number confirms that the second tab is the
        // calculation's page before its button is pressed.
        ASSERT_EQ(state.CurrentPage(), 1632);
        Click(dialog, "1230");
        // The bases' boxes are on the first tab, and CheckBase considers only visible boxes. It
        // leaves a ticked or disabled box alone and fails only when no caption matches.
        ClickTab(dialog, 0);
        CheckBase(dialog, "Salaire brut");
        CheckBase(dialog, "Base AVS");
        // The AC base follows the AVS base by itself: its box is disabled.
        CheckBase(dialog, "Base AC");
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    // Queued after the editor's own dialog because these two open while the editor is already up:
    // first the name, then the calculation.
    editorclicks::ExpectLoyaltyBonusSteps(ui);
    ASSERT_TRUE(CDefinitionsRubriquesState::EditDocument(*doc, false));
    EXPECT_TRUE(ui.Verify());
    EXPECT_TRUE(doc->IsModified());

    const CRubrique* bonus = nullptr;
    // The test does not know the new item's ident, so it finds the item by name and takes the
    // ident from it for the amounts below.
    for (const CRubrique* p = doc->GetRubriqueTable()->GetFirst(); p; p = p->GetNext()) {
        if (p->GetName(MakeFieldId(p->GetNumero(), kValeur)) == kBonus)
            bonus = p;
    }
    ASSERT_NE(bonus, nullptr);
    // January's form takes it: the salary tab takes the new allowances.
    EXPECT_TRUE(bonus->IsInTab("SALAIREM"));
    CValueSet* employee = doc->GetEmployee(0);
    ASSERT_EQ(employee->Calculate(0, kDonnee | kIndemnite | kDeduction | kBase,
                                  CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
              1);
    // 5 % of 6,000.00 = 300.00; AVS base 6,300.00; AVS/AI/APG 5.3 % of it
    // = 333.90; AC 1.1 % = 69.30.
    EXPECT_EQ(Value(bonus->GetIdent().c_str()), Fract64(30000, 2));
    // Fract64 takes the digits and the number of decimals: 630000 with 2 is 6,300.00.
    EXPECT_EQ(Value("SAKDKSIW"), Fract64(630000, 2));
    EXPECT_EQ(Value("DEDAVSAI"), Fract64(33390, 2));
    EXPECT_EQ(Value("DEDACEMP"), Fract64(6930, 2));

    CPrintView view(*doc);
    CPrintChoice choice;
    choice.slot = PaySlipSlot();
    choice.forWhom = CPrintChoice::kOneEmployee;
    choice.employee = 0;
    // The order matters: the view is prepared with the choice of slip and employee, then begun,
    // and ended only once the pages have been drawn.
    ASSERT_TRUE(view.PreparePrint(false, &choice));
    ASSERT_EQ(view.BeginPrinting(), CPrintLayout::kReady);
    // The folder and the PDF in it are deleted when this object goes out of scope, so the text has
    // to be read before the test ends.
    QTemporaryDir folder;
    const QString pdf = folder.filePath("slip.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(CPagePrinter::Print(view, printer));
    view.EndPrinting();
    QProcess process;
    // The -layout option keeps a label and its amount on one line with the spaces between them,
    // which the gross line's match relies on; the final "-" sends the text to standard output.
    process.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(process.waitForFinished(10000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // Gross 6,300.00; net 6,300.00 - 333.90 - 69.30 = 5,896.80.
    for (const char* expected :
         {"Prime de fidélité", "Salaire brut                                                 6'300.00",
          "333.90", "69.30", "5'896.80"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

}  // namespace

namespace {

// Every page of every kind, the maker's tab and a separator, in French and
// German: no text of a page is cut (grabbed to SALAIRES_GRAB when set).
TEST_F(DefinitionsEditorTest, EveryPageShowsItsTextsWhole)
{
    const char* grab = std::getenv("SALAIRES_GRAB");
    // Language 1 must be loaded before the loop's second pass can push it.
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    for (int language : {0, 1}) {
        ASSERT_TRUE(LangPush(language, true));
        CDefinitionsRubriquesState state(doc.get(), true);
        state.LoadRubriques(doc->GetTable());
        CDefinitionsRubriquesDlg dialog(state);
        dialog.show();
        // The name labels a failure and the picture: page 1632 in German is saved as
        // 1630-1-1632.png.
        const auto check = [&](const std::string& name) {
            editorclicks::ExpectTextsWhole(dialog, name);
            if (grab != nullptr)
                dialog.grab().save(QString("%1/1630-%2-%3.png").arg(grab).arg(language).arg(name.c_str()));
        };
        for (int radio = 400; radio <= 403; ++radio) {
            dialog.findChild<QRadioButton*>(QString::number(radio))->click();
            // The tabs are counted again for each kind, since the radio button just clicked
            // changes which pages there are.
            for (int tab = 0; tab < int(state.Tabs().size()); ++tab) {
                ClickTab(dialog, tab);
                // Pending layout work is carried out first, so that the widths measured are the
                // final ones.
                QCoreApplication::processEvents();
                check(std::to_string(state.CurrentPage()));
            }
        }
        Click(dialog, "1030");
        QCoreApplication::processEvents();
        check("1644");
        dialog.done(QDialog::Rejected);
        // Undoes this pass's push, so that the pushes do not pile up from one language to the
        // next.
        LangPop();
    }
}

// The list shows every item's name whole, whatever the kind listed.
TEST_F(DefinitionsEditorTest, ListShowsTheNamesWhole)
{
    CDefinitionsRubriquesState state(doc.get(), false);
    state.LoadRubriques(doc->GetTable());
    CDefinitionsRubriquesDlg dialog(state);
    dialog.show();
    auto* list = dialog.findChild<QTreeWidget*>(QString::number(CDefinitionsRubriquesState::kList));
    ASSERT_NE(list, nullptr);
    for (int radio = 400; radio <= 403; ++radio) {
        dialog.findChild<QRadioButton*>(QString::number(radio))->click();
        QCoreApplication::processEvents();
        int name = -1;
        // The name column is looked up by its heading for each kind; -1 means that no heading
        // matched and stops the test before the column is used.
        for (int c = 0; c < list->columnCount(); ++c)
            if (list->headerItem()->text(c) == "Nom de la rubrique")
                name = c;
        ASSERT_GE(name, 0);
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QString text = list->topLevelItem(row)->text(name);
            // Eight pixels are kept beside the text: a name 100 pixels wide needs a column of at
            // least 108.
            EXPECT_LE(list->fontMetrics().horizontalAdvance(text) + 8, list->columnWidth(name))
                << radio << " " << text.toStdString();
        }
    }
    dialog.done(QDialog::Rejected);
}

// Tab and Shift+Tab pass between the dialog's controls and the page's,
// also on a page made after the dialog (another kind's).
TEST_F(DefinitionsEditorTest, TabRunsFromTheTabsThroughThePageToOk)
{
    CDefinitionsRubriquesState state(doc.get(), false);
    state.LoadRubriques(doc->GetTable());
    CDefinitionsRubriquesDlg dialog(state);
    dialog.show();
    dialog.activateWindow();
    // Until the window is active, QApplication::focusWidget() may be null and the key presses
    // below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* tabs = dialog.findChild<QTabBar*>("1217");
    for (int radio : {401, 402}) {
        SCOPED_TRACE(radio);
        dialog.findChild<QRadioButton*>(QString::number(radio))->click();
        QCoreApplication::processEvents();
        QWidget* page = nullptr;
        // Pages of other kinds may exist as hidden children, so visibility picks out the one in
        // use.
        for (QWidget* w : dialog.findChildren<QWidget*>())
            if (dynamic_cast<CRubriquePage*>(w) != nullptr && w->isVisible())
                page = w;
        ASSERT_NE(page, nullptr);
        tabs->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(page->isAncestorOf(first)) << first->objectName().toStdString();
        QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), tabs);
        // From the page's last control Tab leaves the page for the buttons.
        QWidget* last = first;
        // Focus is back on the tabs here, so the first Tab enters the page again. The limit of 200
        // ends the walk if focus never leaves the page; the name check below then sees a control
        // of the page instead of a button.
        for (int guard = 0; guard < 200; ++guard) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (!page->isAncestorOf(QApplication::focusWidget()))
                break;
            last = QApplication::focusWidget();
        }
        EXPECT_TRUE(page->isAncestorOf(last));
        const QString after = QApplication::focusWidget()->objectName();
        EXPECT_TRUE(after == "1" || after == "350") << after.toStdString();
    }
    dialog.done(QDialog::Rejected);
}

}  // namespace
