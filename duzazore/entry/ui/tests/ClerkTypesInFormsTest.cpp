// The model's forms typed into as a clerk types, with the keyboard: a form
// opens on its first box, Tab goes from box to box (never onto a row's month
// view or a button, so a blank typed on presses nothing), the postal code
// typed stays when the locality typed is its own, what is typed on while
// the postal chooser shows reaches the next box whole, a whole number or a
// month refuses a decimal with a message that says what it takes, and the
// employee's form names the employee and the month.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "duzazore/entry/CFaireTousState.h"
#include "duzazore/entry/CPostalChoiceState.h"
#include "duzazore/entry/CPostalList.h"
#include "duzazore/entry/ui/CDataSheetDlg.h"
#include "duzazore/entry/ui/CPostalChoiceDlg.h"
#include "duzazore/entry/ui/tests/FormCells.h"
#include "platform/Cp1252.h"
#include "platform/SpecialFolders.h"
#include "platformui/QtText.h"
#include "testsupport/TestUi.h"

namespace {

using formcells::Cell;
using Script = std::function<void(CDataSheetDlg&)>;

void ClerkShot(QWidget& window, const std::string& name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + QString::fromStdString(name) + ".png");
}

// Types into the box that has the focus, as the keyboard does.
void ClerkTypes(QWidget& window, const QString& text)
{
    QWidget* focused = window.focusWidget();
    ASSERT_NE(focused, nullptr) << text.toStdString();
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(focused, char(c.unicode()));
            continue;
        }
        // An accented letter, as the keyboard of a Swiss clerk sends it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focused, &press);
    }
}

void ClerkPresses(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focused = window.focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key, modifiers);
}

// Tab, then the program's events before the next key.
void ClerkTabs(QWidget& window)
{
    ClerkPresses(window, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

class ClerkTypesInFormsTest : public ModelSlipTest {
protected:
    void SetUp() override
    {
        ModelSlipTest::SetUp();
        postal = std::make_unique<CPostalList>(platform::ProgramFolder() + "/resources/salaires");
    }
    // The form's window shown as the command opens it, the clerk's script
    // run on it; Enter ends it when ok.
    static platform::ScriptedUi::DialogScript InWindow(const Script& script, bool ok)
    {
        return [script, ok](platform::DialogState& s) {
            CDataSheetDlg dialog(dynamic_cast<CDataSheet&>(s));
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            script(dialog);
            ASSERT_TRUE(dialog.isVisible()) << "a key closed the form";
            if (!ok)
                return dialog.reject();
            if (dynamic_cast<CDataSheet&>(s).m_employeeData)  // "sans date de naissance ?" Oui
                norvale::testing::TestUi().ExpectMessage(41341, platform::kYes);
            ClerkPresses(dialog, Qt::Key_Return);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        };
    }
    // Ctrl+N; more: the boxes announced after the form's.
    void NewEmployee(const Script& script, const std::function<void()>& more = {})
    {
        norvale::testing::TestUi().ExpectDialog(CDataSheet::kTemplate, platform::kOk, InWindow(script, true));
        if (more)
            more();
        CDataFormCommands(*doc, postal.get(), false).OnEmployeeData(true);
    }
    // The data of the file's employee, edited from January.
    void EmployeeData(const Script& script, bool ok)
    {
        norvale::testing::TestUi().ExpectDialog(CEmplDataChoiceState::kTemplate, platform::kOk);
        norvale::testing::TestUi().ExpectDialog(CDataSheet::kTemplate, ok ? platform::kOk : platform::kCancel,
                                                InWindow(script, ok));
        CDataFormCommands(*doc, postal.get(), false).OnEmployeeData(false);
    }
    std::string TextOf(const CValueSet& set, const char* ident) const
    {
        std::string text;
        const CRubrique* item = doc->GetRubriqueTable()->FindById(ident);
        set.GetEditText(text, rub::MakeFieldId(item->GetNumero(), rub::kValeur), -1, 0, false);
        return platform::Cp1252ToUtf8(text);
    }
    // The text of the new employee's item.
    std::string Stored(const char* ident) const
    {
        for (int e = 0; e < doc->GetEmployeeCount(); ++e) {
            if (TextOf(*doc->GetEmployee(e), "NOMEMPLO") != "Muller")
                return TextOf(*doc->GetEmployee(e), ident);
        }
        return "(no new employee)";
    }
    // The slot showing the row so labelled, -1 for none.
    static int SlotOf(CDataSheetDlg& dialog, const QString& label)
    {
        for (int slot = 0; slot < CDataSheet::kMaxSlots; ++slot) {
            const QLabel* shown = Cell<QLabel>(dialog, slot, 1);
            if (shown != nullptr && shown->isVisible() && shown->text().remove(QChar(0x26)).startsWith(label))
                return slot;
        }
        return -1;
    }
    // Tab until the sex's list, then its first letter.
    static void ChoosesSex(CDataSheetDlg& dialog, char letter)
    {
        for (int tab = 0; tab < 6 && qobject_cast<QComboBox*>(dialog.focusWidget()) == nullptr; ++tab)
            ClerkTabs(dialog);
        ASSERT_NE(qobject_cast<QComboBox*>(dialog.focusWidget()), nullptr);
        QTest::keyClick(dialog.focusWidget(), letter);
    }

    std::unique_ptr<CPostalList> postal;
};

TEST_F(ClerkTypesInFormsTest, TabGoesFromBoxToBoxAndTheCodeTypedStays)
{
    NewEmployee([&](CDataSheetDlg& dialog) {
        // No click: the form opens on the name.
        ClerkTypes(dialog, "Test");
        ClerkTabs(dialog);
        EXPECT_EQ(qobject_cast<QToolButton*>(dialog.focusWidget()), nullptr);
        ClerkTypes(dialog, "Eva");
        ClerkTabs(dialog);
        ClerkTypes(dialog, "Bahnhofstrasse 1");
        ClerkTabs(dialog);
        ClerkTypes(dialog, "8032");
        ClerkTabs(dialog);
        // The code filled the locality; typed again, it is the code's own:
        // no chooser, the code stays.
        ClerkTypes(dialog, QString::fromUtf8("Zürich"));
        ClerkTabs(dialog);
        ClerkTypes(dialog, "756.1234.5678.97");
        ClerkTabs(dialog);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Données de TEST Eva - Janvier 2025"));
        ClerkShot(dialog, "clerk-new-employee-fr");
        ChoosesSex(dialog, 'F');
        for (QToolButton* link : dialog.findChildren<QToolButton*>("link"))
            EXPECT_EQ(link->focusPolicy(), Qt::NoFocus);
    });
    EXPECT_EQ(Stored("NOMEMPLO"), "Test");
    EXPECT_EQ(Stored("PRENOMEM"), "Eva");
    EXPECT_EQ(Stored("ADRESEMP"), "Bahnhofstrasse 1");
    EXPECT_EQ(Stored("NPAEMPLO"), "8032");
    EXPECT_EQ(Stored("LOCALEMP"), "Zürich");
    EXPECT_EQ(Stored("NOASSURE"), "756.1234.5678.97");
}

// The town typed without its code opens the chooser; the clerk types on
// into the AVS number: the chooser takes none of it, the number is whole.
// The blanks of the street never press a button.
TEST_F(ClerkTypesInFormsTest, WhatIsTypedOnWhileTheChooserShowsReachesTheNextBox)
{
    NewEmployee(
        [&](CDataSheetDlg& dialog) {
            ClerkTypes(dialog, "Dubois");
            ClerkTabs(dialog);
            ClerkTypes(dialog, "Marie");
            ClerkTabs(dialog);
            ClerkTypes(dialog, QString::fromUtf8("Rue du Rhône 5"));
            ClerkTabs(dialog);
            ClerkTabs(dialog);  // no code
            ClerkTypes(dialog, QString::fromUtf8("Genève"));
            ClerkTabs(dialog);
            // The form active again once the chooser went.
            QApplication::setActiveWindow(&dialog);
            QCoreApplication::processEvents();
            ClerkTypes(dialog, "56.1234.5678.97");
            ASSERT_NE(qobject_cast<QLineEdit*>(dialog.focusWidget()), nullptr);
            EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.focusWidget())->text(), "756.1234.5678.97");
            ChoosesSex(dialog, 'F');
        },
        [] {
            norvale::testing::TestUi().ExpectDialog(
                CPostalChoiceState::kTemplate, platform::kCancel, [](platform::DialogState& s) {
                    CPostalChoiceDlg chooser(dynamic_cast<CPostalChoiceState&>(s));
                    chooser.show();
                    QTest::keyClick(chooser.findChild<QListWidget*>("1003"), '7');
                    EXPECT_FALSE(chooser.isVisible());
                });
        });
    EXPECT_EQ(Stored("NOMEMPLO"), "Dubois");
    EXPECT_EQ(Stored("ADRESEMP"), "Rue du Rhône 5");
    EXPECT_EQ(Stored("NPAEMPLO"), "");
    EXPECT_EQ(Stored("LOCALEMP"), "Genève");
    EXPECT_EQ(Stored("NOASSURE"), "756.1234.5678.97");
}

// A code beside a town of several codes: the chooser opens only for a code
// that is not the town's, on the code's entry when the town has it.
TEST_F(ClerkTypesInFormsTest, ThePostalChooserKeepsTheCodeTyped)
{
    const std::pair<const char*, const char*> cases[] = {{"8032", "zurich"}, {"1000", "Lausanne"}};
    for (const auto& [code, town] : cases) {
        std::string found;
        ASSERT_GT(postal->FindByTown(town, found), 1) << town;
        CPostalChoiceState state(found, town, code);
        EXPECT_TRUE(state.IsOnlyMatch(town)) << code;
        ASSERT_TRUE(state.OnOK());
        EXPECT_EQ(CPostalList::SplitEntry(state.m_result).code, code);
    }
    std::string found;
    ASSERT_GT(postal->FindByTown("Bern", found), 1);
    CPostalChoiceState other(found, "Bern", "8032");
    EXPECT_FALSE(other.IsOnlyMatch("Bern"));
    EXPECT_EQ(other.m_entries[size_t(other.m_selected)], "3000  BE  Bern");
}

// The model's Période du 13e salaire takes a month: 8.33 or 14 is refused
// with a message saying what the box takes; a '-' typed inside is ignored.
// The form names the employee and the month, and opens on its first box.
TEST_F(ClerkTypesInFormsTest, AWholeNumberOrAMonthRefusesADecimal)
{
    doc->GetEmployee(0)->SetValue(Fract64(1), rub::SpecialFieldId(rub::kSpecialSex), -1, 0);
    EmployeeData(
        [&](CDataSheetDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Données de MULLER Anne - Janvier 2025"));
            // The form opens on its first box.
            ASSERT_NE(qobject_cast<QLineEdit*>(dialog.focusWidget()), nullptr);
            ClerkPresses(dialog, Qt::Key_Tab, Qt::ControlModifier);  // Engagement
            const QString label = QString::fromUtf8("Période du 13e salaire");
            for (int page = 0; page < 4 && SlotOf(dialog, label) < 0; ++page)
                ClerkPresses(dialog, Qt::Key_PageDown);
            const int slot = SlotOf(dialog, label);
            ASSERT_GE(slot, 0);
            QLineEdit* month = Cell<QLineEdit>(dialog, slot, 6);
            struct Typed {
                const char* text;
                int message;
                const char* argument;
            };
            for (const Typed& t :
                 {Typed{"8.33", 47502, "12"}, Typed{"14", 47502, "12"}, Typed{"1-2", 0, ""}}) {
                month->setFocus();
                month->selectAll();
                ClerkTypes(dialog, t.text);
                if (t.message != 0)
                    norvale::testing::TestUi().ExpectMessage(t.message);
                ClerkTabs(dialog);
                EXPECT_EQ(norvale::testing::TestUi().Pending(), 0u) << t.text;
                if (t.message != 0) {
                    EXPECT_TRUE(norvale::testing::TestUi().Boxes().back().text.find(t.argument) !=
                                std::string::npos);
                }
            }
            ClerkShot(dialog, "clerk-month-box-fr");
        },
        true);
    // Carried from January, the month the data were opened on.
    Fract64 month;
    const CRubrique* period = doc->GetRubriqueTable()->FindById("OZA6NX6H");
    doc->GetEmployee(0)->GetValue(month, rub::MakeFieldId(period->GetNumero(), rub::kValeur), 0,
                                  CDataBlock::kCarryForward);
    EXPECT_EQ(month, Fract64(12));
}

// "Période du 13e salaire" typed as a month's name, German or French, in the
// form's box or in its month view, is that month; a word that names no
// month is refused with the message naming what the box takes, and a
// number is still a number. Each case types over the box, then Tab.
TEST_F(ClerkTypesInFormsTest, AMonthIsTakenByItsNameOrRefusedWithTheMessage)
{
    // The program has both languages: a French clerk may type German.
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    doc->GetEmployee(0)->SetValue(Fract64(1), rub::SpecialFieldId(rub::kSpecialSex), -1, 0);
    struct MonthTyped {
        const char* text;
        int message;
        const char* shown;  // the box's text after the Tab
    };
    const MonthTyped inForm[] = {
        {"Juni", 0, "6"},           {"Dezember", 0, "12"}, {"juillet", 0, "7"}, {"décembre", 0, "12"},
        {"Weihnachten", 47502, ""}, {"Ju", 47502, ""},     {"12", 0, "12"},
    };
    const MonthTyped inMonthView[] = {
        {"DECEMBRE", 0, "12"}, {"Dez", 0, "12"}, {"déc.", 0, "12"}, {"Noël", 47502, ""}, {"12", 0, "12"},
    };
    auto typeInto = [](CDataSheetDlg& dialog, QLineEdit* box, const MonthTyped& t) {
        SCOPED_TRACE(t.text);
        box->setFocus();
        box->selectAll();
        ClerkTypes(dialog, QString::fromUtf8(t.text));
        // Every letter stays in the box until the reading.
        EXPECT_EQ(box->text(), QString::fromUtf8(t.text));
        if (t.message != 0)
            norvale::testing::TestUi().ExpectMessage(t.message);
        ClerkTabs(dialog);
        EXPECT_EQ(norvale::testing::TestUi().Pending(), 0u);
        if (t.message == 0) {
            EXPECT_EQ(box->text().remove('*').trimmed(), QString::fromUtf8(t.shown));
            return;
        }
        const std::string said = platform::Cp1252ToUtf8(norvale::testing::TestUi().Boxes().back().text);
        EXPECT_NE(said.find("12"), std::string::npos) << said;
        EXPECT_NE(said.find(" nom "), std::string::npos) << said;
        // Refused, the box keeps the word for the clerk to put right.
        EXPECT_EQ(box->text(), QString::fromUtf8(t.text));
    };
    EmployeeData(
        [&](CDataSheetDlg& dialog) {
            ClerkPresses(dialog, Qt::Key_Tab, Qt::ControlModifier);  // Engagement
            const QString label = QString::fromUtf8("Période du 13e salaire");
            for (int page = 0; page < 4 && SlotOf(dialog, label) < 0; ++page)
                ClerkPresses(dialog, Qt::Key_PageDown);
            const int slot = SlotOf(dialog, label);
            ASSERT_GE(slot, 0);
            QLineEdit* month = Cell<QLineEdit>(dialog, slot, 6);
            for (const MonthTyped& t : inForm)
                typeInto(dialog, month, t);
            month->setFocus();
            month->selectAll();
            QTest::keyClicks(month, "Dezember");
            ClerkTabs(dialog);
            ClerkShot(dialog, "clerk-month-name-fr");
            month->setFocus();
            ClerkPresses(dialog, Qt::Key_M, Qt::ControlModifier);
            // Slot 0 is the whole year, then January: July's row.
            QLineEdit* july = Cell<QLineEdit>(dialog, 7, 6);
            ASSERT_NE(july, nullptr);
            for (const MonthTyped& t : inMonthView)
                typeInto(dialog, july, t);
            july->setFocus();
            july->selectAll();
            QTest::keyClicks(july, "Juni");
            ClerkTabs(dialog);
            ClerkShot(dialog, "clerk-month-name-view-fr");
            dialog.findChild<QPushButton*>("1")->click();  // leaves the month view
        },
        true);
    // "Dezember" from January, "Juni" from July.
    const CRubrique* period = doc->GetRubriqueTable()->FindById("OZA6NX6H");
    for (const auto& [month, expected] :
         {std::pair{0, 12}, std::pair{5, 12}, std::pair{6, 6}, std::pair{11, 6}}) {
        Fract64 value;
        doc->GetEmployee(0)->GetValue(value, rub::MakeFieldId(period->GetNumero(), rub::kValeur), month,
                                      CDataBlock::kCarryForward);
        EXPECT_EQ(value, Fract64(expected)) << "month " << month + 1;
    }
}

// After Configurer... and Annuler the rows have their room again: every
// row of the page shows, nothing to scroll; the form takes back its size
// (the panel's room, kept, grew every form by each round).
TEST_F(ClerkTypesInFormsTest, ConfigureThenCancelGivesTheRowsTheirRoom)
{
    doc->SetAccess(doc->IsPasswordGiven(), 1, true);  // the complete mode
    EmployeeData(
        [&](CDataSheetDlg& dialog) {
            auto* scroll = dialog.findChild<QScrollBar*>("1235");
            const int rowsBefore = scroll->pageStep();
            const int scrollBefore = scroll->maximum();
            const QSize sizeBefore = dialog.size();
            auto* configure = dialog.findChild<QPushButton*>("1643");
            ASSERT_TRUE(configure->isVisible());
            configure->click();
            ASSERT_TRUE(dialog.findChild<QWidget*>("1219")->isVisible());
            ClerkShot(dialog, "clerk-configure-fr");
            dialog.findChild<QPushButton*>("1248")->click();
            QCoreApplication::processEvents();
            ASSERT_FALSE(dialog.findChild<QWidget*>("1219")->isVisible());
            EXPECT_EQ(scroll->pageStep(), rowsBefore);
            EXPECT_EQ(scroll->maximum(), scrollBefore);
            EXPECT_EQ(dialog.size(), sizeBefore) << "the form keeps the size it had before configuring";
            ClerkShot(dialog, "clerk-after-configure-fr");
            configure->click();
            dialog.findChild<QPushButton*>("1644")->click();  // Mémoriser
            EXPECT_EQ(dialog.size(), sizeBefore);
        },
        false);
}

// "Fait tous les salaires du mois" names once the employees made without a
// sex, and says what the sex is for.
TEST_F(ClerkTypesInFormsTest, AllSalariesNameTheEmployeesWithoutASex)
{
    CValueSet* chosen = docbuild::AddEmployee(*doc, 2, "Keller", "Beat");
    chosen->SetValue(Fract64(0), rub::SpecialFieldId(rub::kSpecialSex), -1, 0);
    const CRubrique* salary = doc->GetRubriqueTable()->FindById("SALMENSD");
    chosen->SetValue(Fract64(5000), rub::MakeFieldId(salary->GetNumero(), rub::kValeur), -1, 0);
    platform::ScriptedUi& ui = norvale::testing::TestUi();
    ui.ExpectDialog(CFaireTousState::kTemplate, platform::kOk,
                    [](platform::DialogState& s) { dynamic_cast<CFaireTousState&>(s).m_period = 1; });
    ui.ExpectTextWindow(47503);
    CDataFormCommands(*doc, postal.get(), false).DoAllSalaries();
    ASSERT_EQ(ui.TextWindows().size(), 1u);
    const std::string text = platform::Cp1252ToUtf8(ui.TextWindows()[0].text);
    EXPECT_NE(text.find("MULLER Anne"), std::string::npos) << text;
    EXPECT_EQ(text.find("KELLER"), std::string::npos) << text;
    EXPECT_NE(text.find("référence"), std::string::npos) << text;
}

// The personnel category goes to the AVS file's column, where the fund reads
// only its codes: the box offers them with what each means, the arrow at its
// end shows them all, one chosen is stored, and a job's name typed there is
// noted beside the box (an older file may hold one: it is kept).
TEST_F(ClerkTypesInFormsTest, PersonnelCategoryOffersTheFundsCodes)
{
    doc->GetEmployee(0)->SetValue(Fract64(1), rub::SpecialFieldId(rub::kSpecialSex), -1, 0);
    const auto categoryBox = [](CDataSheetDlg& dialog) -> QLineEdit* {
        const int slot = formcells::SlotOf(dialog, QString::fromUtf8("Catégorie de personnel"));
        return slot < 0 ? nullptr : Cell<QLineEdit>(dialog, slot, 7);
    };
    EmployeeData(
        [&](CDataSheetDlg& dialog) {
            QLineEdit* box = categoryBox(dialog);
            ASSERT_NE(box, nullptr);
            QCompleter* offered = box->completer();
            ASSERT_NE(offered, nullptr) << "the box offers no codes";
            QStringList codes;
            QStringList lines;
            for (int row = 0; row < offered->model()->rowCount(); ++row) {
                codes << offered->model()->index(row, 0).data(Qt::UserRole).toString();
                lines << offered->model()->index(row, 0).data().toString();
            }
            EXPECT_EQ(codes, QStringList({"P", "PA", "TA", "CFA", "A"}));
            EXPECT_EQ(lines.value(3), QString::fromUtf8("CFA : Collaborateurs familiaux agricoles"));
            auto* open = box->findChild<QAction*>("choices");
            ASSERT_NE(open, nullptr);
            open->trigger();
            QAbstractItemView* list = offered->popup();
            ASSERT_TRUE(list->isVisible());
            EXPECT_EQ(list->model()->rowCount(), 5);
            list->setCurrentIndex(list->model()->index(1, 0));
            QTest::keyClick(list, Qt::Key_Return);
            EXPECT_EQ(box->text(), "PA");
        },
        true);
    EXPECT_EQ(TextOf(*doc->GetEmployee(0), "41FELCLK"), "PA");

    EmployeeData(
        [&](CDataSheetDlg& dialog) {
            QLineEdit* box = categoryBox(dialog);
            ASSERT_NE(box, nullptr);
            box->setFocus();
            box->selectAll();
            ClerkTypes(dialog, "Direction");
            ClerkTabs(dialog);
            bool noted = false;
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                noted = noted || (label->isVisible() &&
                                  label->text() == "Code de la caisse AVS attendu : P, PA, TA, CFA, A");
            EXPECT_TRUE(noted);
            ClerkShot(dialog, "clerk-category-fr");
        },
        true);
    EXPECT_EQ(TextOf(*doc->GetEmployee(0), "41FELCLK"), "Direction");
}

}  // namespace
