// The print choice: the presentations offered, who may be printed, the
// periods and what OK hands to the print job.
#include "duzazore/document/CChoixImpressionState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/NewDocumentTest.h"
#include "duzazore/layout/CGraList.h"

namespace {

using docbuild::AddEmployee;
using docbuild::AddGroup;

// Builds on a new document and adds presentations to its slots. A slot number is the place in the
// document, whereas the state under test numbers the presentations by their sorted position, so
// the two often differ.
class CChoixImpressionStateTest : public NewDocumentTest {
protected:
    CGraList* Add(int slot, const std::string& name, int kind, int period = CGraList::kMonth,
                  bool model = false, bool forPrinter = true)
    {
        auto list = std::make_unique<CGraList>();
        list->SetNameText(name, 0);
        list->SetKindAndPeriod(kind, period);
        list->SetForPrinter(forPrinter);
        list->SetModel(model);
        // Taken before the move, since the document owns the presentation from then on; the
        // pointer lets a test change its flags later.
        CGraList* raw = list.get();
        doc->SetPresentation(slot, std::move(list));
        return raw;
    }
    static std::vector<std::string> Texts(const std::vector<CChoixImpressionState::Item>& items)
    {
        std::vector<std::string> texts;
        for (const auto& item : items)
            texts.push_back(item.text);
        return texts;
    }
};

// Only presentations meant for the printer are offered, so "Ecran" never appears, and models and
// the user's own are shown in turn, not together.
TEST_F(CChoixImpressionStateTest, ListsThePrinterPresentationsOfTheShownKindSorted)
{
    Add(0, "Zeta", CGraList::kCompany);
    Add(1, "Alpha", CGraList::kCompany);
    Add(2, "Ecran", CGraList::kCompany, CGraList::kMonth, false, false);
    Add(3, "Mod\xE8le: Fiche", CGraList::kEachEmployee, CGraList::kMonth, true);
    // Without a presentation printed before, the models are shown.
    CChoixImpressionState state(*doc);
    EXPECT_TRUE(state.ShowModels());
    EXPECT_EQ(Texts(state.Presentations()), std::vector<std::string>{"Mod\xE8le: Fiche"});
    state.SetShowModels(false);
    EXPECT_EQ(Texts(state.Presentations()), (std::vector<std::string>{"Alpha", "Zeta"}));
    EXPECT_EQ(state.Selected(), 0);

    // The presentation printed last is selected among the user's own.
    doc->SetPrintPresentation(0);
    CChoixImpressionState again(*doc);
    EXPECT_FALSE(again.ShowModels());
    // "Zeta" sits in slot 0 but comes second after sorting, so position 1 stands for slot 0.
    EXPECT_EQ(again.Selected(), 1);
    EXPECT_EQ(again.Choice().slot, 0);
}

// The only presentation is no model, so the list shown at first is empty; Accept then fails and
// leaves the document's slot at -1. With the models hidden it is selected, and Accept stores slot
// 4.
TEST_F(CChoixImpressionStateTest, OkNeedsAPresentationAndStoresItForTheNextTime)
{
    Add(4, "Liste", CGraList::kEmployeeList);
    CChoixImpressionState state(*doc);
    EXPECT_TRUE(state.Presentations().empty());
    EXPECT_FALSE(state.Accept());
    EXPECT_EQ(doc->GetPrintPresentationSlot(), -1);
    state.SetShowModels(false);
    ASSERT_TRUE(state.Accept());
    EXPECT_EQ(doc->GetPrintPresentationSlot(), 4);
}

// The list of employees begins with a line that stands for no choice, so its row 1 is employee 0
// and row 2 is employee 1. Choosing a person switches the other list to one employee, choosing all
// goes back to row 0, and choosing one employee again proposes the document's current one.
TEST_F(CChoixImpressionStateTest, EachEmployeeOffersOneOrAllAndTheCombosFollowEachOther)
{
    AddEmployee(*doc, 1, "Aebi", "Anne");
    AddEmployee(*doc, 2, "Bolli", "Marc");
    doc->SetCurrentEmployeePeriod(1, 0);
    CGraList* slip = Add(0, "Fiche", CGraList::kEachEmployee);
    // With this flag the state starts on all employees; once it is taken away below, it starts on
    // the current employee.
    slip->SetFlags(slip->GetFlags() | CGraList::kAllEmployees);
    doc->SetPrintPresentation(0);
    {
        CChoixImpressionState state(*doc);
        ASSERT_GE(state.ForWhom().size(), 3u);
        EXPECT_EQ(state.ForWhom()[0].text, "l'employ\xE9 ...");
        EXPECT_EQ(state.ForWhom()[1].text, "tous les employ\xE9s.");
        EXPECT_EQ(state.ForWhomIndex(), 1);
        EXPECT_EQ(state.Employees()[size_t(state.EmployeeIndex())], "< choix d'un employ\xE9 >");
        EXPECT_TRUE(state.EmployeeEnabled());
        EXPECT_EQ(state.Choice().forWhom, 0);
        EXPECT_EQ(state.Choice().employee, -1);
        EXPECT_EQ(state.Choice().groupCount, 0);
        // Choosing one employee makes the choice "l'employé ...".
        state.ChooseEmployee(1);
        EXPECT_EQ(state.ForWhomIndex(), 0);
        EXPECT_EQ(state.Choice().forWhom, CPrintChoice::kOneEmployee);
        EXPECT_EQ(state.Choice().employee, 0);
        state.ChooseForWhom(1);
        EXPECT_EQ(state.EmployeeIndex(), 0);
        state.ChooseForWhom(0);
        EXPECT_EQ(state.EmployeeIndex(), 2);  // the current employee
    }
    slip->SetFlags(slip->GetFlags() & ~CGraList::kAllEmployees);
    CChoixImpressionState state(*doc);
    EXPECT_EQ(state.ForWhomIndex(), 0);
    EXPECT_EQ(state.Employees()[size_t(state.EmployeeIndex())], "BOLLI Marc");
}

// The rows are the company, then the groups, then five classes numbered 806 to 810. A new document
// already has one group, which makes seven rows.
TEST_F(CChoixImpressionStateTest, GroupsEachGroupAndClasses)
{
    Add(0, "Total", CGraList::kCompany);
    doc->SetPrintPresentation(0);
    {
        // One group: no "chaque groupe.".
        CChoixImpressionState state(*doc);
        const auto texts = Texts(state.ForWhom());
        ASSERT_EQ(texts.size(), 7u);
        EXPECT_EQ(texts[0], "l'entreprise.");
        EXPECT_EQ(texts[1], "le groupe (non group\xE9).");
        EXPECT_EQ(texts[2], "la classe PA: Personnel Administratif");
        EXPECT_EQ(state.ForWhom()[2].data, 806);
        EXPECT_EQ(state.ForWhom()[6].data, 810);
        EXPECT_FALSE(state.EmployeeEnabled());
        EXPECT_EQ(state.Choice().groupCount, 1);
    }
    // At most 101 groups, "chaque groupe." second.
    for (int n = 0; n < 120; ++n)
        AddGroup(*doc, 301 + n, "G" + std::to_string(n));
    CChoixImpressionState state(*doc);
    EXPECT_EQ(state.ForWhom()[1].text, "chaque groupe.");
    EXPECT_EQ(state.ForWhom()[1].data, CPrintChoice::kEachGroup);
    EXPECT_EQ(state.ForWhom()[2].data, 1);
    EXPECT_EQ(state.ForWhom()[102].data, 101);
    EXPECT_EQ(state.ForWhom()[103].data, 806);
    EXPECT_EQ(state.Choice().groupCount, 101);
}

using CChoixImpressionBareTest = PayrollStateTest;

// Uses a plain document without the fields that the new document of the other tests has, so no
// class rows follow the single entry for all employees.
TEST_F(CChoixImpressionBareTest, ClassesOnlyWithTheClassField)
{
    CDuzazoreDoc doc;
    auto list = std::make_unique<CGraList>();
    list->SetKindAndPeriod(CGraList::kEmployeeList, CGraList::kMonth);
    list->SetForPrinter(true);
    doc.SetPresentation(0, std::move(list));
    doc.SetPrintPresentation(0);
    CChoixImpressionState state(doc);
    ASSERT_EQ(state.ForWhom().size(), 1u);
    EXPECT_EQ(state.ForWhom()[0].text, "tous les employ\xE9s.");
}

// Sorted, the rows are "Annuel", "Aussi" and "Mensuel", so Select(2) reaches slot 1. Only that
// one, monthly and of the plain company kind, lets periods be chosen.
TEST_F(CChoixImpressionStateTest, PeriodsOnlyForMonthlyPresentationsAndInOrder)
{
    Add(0, "Annuel", CGraList::kCompany, CGraList::kYear);
    Add(1, "Mensuel", CGraList::kCompany);
    Add(2, "Aussi", CGraList::kCompanyToo);
    doc->SetPrintPresentation(0);
    CChoixImpressionState state(*doc);
    EXPECT_FALSE(state.PeriodsEnabled());
    state.Select(2);  // "Mensuel"
    EXPECT_TRUE(state.PeriodsEnabled());
    state.Select(1);  // "Aussi", kind 4
    EXPECT_FALSE(state.PeriodsEnabled());
    EXPECT_EQ(Texts(state.ForWhom()), std::vector<std::string>{"l'entreprise."});

    // Each end of the range pulls the other along so that the first never passes the last: last 2
    // leaves the first at 2, then first 5 moves the last to 5.
    state.ChooseLastPeriod(2);
    EXPECT_EQ(state.FirstPeriod(), 2);
    state.ChooseFirstPeriod(5);
    EXPECT_EQ(state.LastPeriod(), 5);
    state.ChooseLanguage(2);
    const CPrintChoice choice = state.Choice();
    EXPECT_EQ(choice.firstPeriod, 5);
    EXPECT_EQ(choice.lastPeriod, 5);
    // The language handed to the print job is one less than the row chosen.
    EXPECT_EQ(choice.language, 1);
}

}  // namespace
