// Page setup: the paper table, recognising a presentation's paper, a label
// row taken, the columns kept within bounds and the chained presentations.
#include "duzazore/layout/CImpressionPresentationState.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/tests/LayoutTestSupport.h"

namespace {

using layouttest::LayoutTest;
using State = CImpressionPresentationState;

// Checks how the page setup state is filled from a presentation, edited and written back. A test
// builds a list with Page, constructs the state from it and the table of presentations, and then
// chooses a paper or types values. ApplyTo writes the result into a second, fresh list, so what is
// found there came through the state. The table holds plain pointers that own nothing; the lists
// put in it must outlive the state's use of them.
class CImpressionPresentationStateTest : public LayoutTest {
protected:
    std::unique_ptr<CGraList> Page(int32_t width, int32_t height, int32_t columns)
    {
        auto list = std::make_unique<CGraList>();
        list->SetPageSize(width, height);
        list->SetColumns(columns);
        // The list counts as one for the printer unless a test changes it; the chained list leaves
        // out the others.
        list->SetForPrinter(true);
        return list;
    }
    std::vector<const CGraList*> table = std::vector<const CGraList*>(300, nullptr);
};

TEST_F(CImpressionPresentationStateTest, ThePaperTableHasItsFamiliesAndLabelSheets)
{
    const auto families = State::PaperTable();
    // A wrong count ends the test here, because the loop below indexes rows by family.
    ASSERT_EQ(families.size(), 5u);
    const size_t rows[] = {8, 6, 4, 4, 31};
    for (size_t f = 0; f < families.size(); ++f)
        EXPECT_EQ(families[f].papers.size(), rows[f]) << families[f].name;
    EXPECT_EQ(families[1].papers[0].numbers,
              (std::array<int32_t, State::kNumbers>{250, 353, 20, 20, 20, 20, 1}));
    for (const State::Paper& label : families[4].papers) {
        EXPECT_EQ(label.numbers[0], 210);
        EXPECT_EQ(label.numbers[1], 297);
        EXPECT_EQ(label.flags, 47);
    }
    // Both texts are refused: the first has a tab after the name but only three numbers, the
    // second has enough numbers but no tab to end the name.
    EXPECT_FALSE(State::ParsePaper("A4 vertical\t210 297 20"));
    EXPECT_FALSE(State::ParsePaper("A4 vertical 210 297 20 20 20 20 1 50 50 10 50 50 28"));
}

TEST_F(CImpressionPresentationStateTest, AnA4PortraitPageIsRecognisedAndALabelRowTaken)
{
    auto list = Page(210, 297, 1);
    State state(*list, table, 0);
    ASSERT_EQ(state.FamilyIndex(), 0);
    EXPECT_EQ(state.Families()[0].name, "Papier format A");
    EXPECT_EQ(state.Families()[0].papers[size_t(state.PaperIndex())].name, "A4 vertical");

    // A paper index counts within its family, so changing the family clears it to -1 and the paper
    // has to be chosen afterwards.
    state.ChooseFamily(4);
    EXPECT_EQ(state.PaperIndex(), -1);
    state.ChoosePaper(14);  // [2x8]
    EXPECT_EQ(state.Numbers(), (std::array<int32_t, State::kNumbers>{210, 297, 0, 0, 0, 0, 2}));
    EXPECT_EQ(state.Flags(), 47);  // 901 to 904 and 401, not 905
    EXPECT_EQ(state.Flags() & CGraList::kGrowWithContent, 0);
}

TEST_F(CImpressionPresentationStateTest, ALabelPageOfTwoColumnsIsRecognisedByItsBands)
{
    const auto families = State::PaperTable();
    const State::Paper& label = families[4].papers[14];
    ASSERT_EQ(label.numbers[6], 2);
    auto list = Page(210, 297, 2);
    // The bands the row gives: the first value, then each band past the
    // previous one and its separator.
    int32_t edge = label.bands[0] * 4 / 10;
    list->SetBand(0, edge);
    for (int i = 1; i < CGraList::kBands; ++i) {
        edge += label.bands[size_t(i)] * 4 / 10 + CGraList::kSeparatorHeight;
        list->SetBand(i, edge);
    }
    State state(*list, table, 0);
    EXPECT_EQ(state.FamilyIndex(), 4);
    EXPECT_EQ(state.PaperIndex(), 14);
    // Other bands: no label page.
    list->SetBand(2, list->GetBand(2) + 4);
    State other(*list, table, 0);
    EXPECT_EQ(other.FamilyIndex(), -1);
}

TEST_F(CImpressionPresentationStateTest, ColumnsStayWithinOneToTenAndTheBandsAreKept)
{
    auto list = Page(210, 297, 1);
    list->SetBand(3, 512);
    for (const auto& [typed, stored] : {std::pair{"0", 1}, {"25", 10}, {"3", 3}, {"x", 1}}) {
        State state(*list, table, 0);
        // The typed order is width, height, four margins and columns. The margins come back in
        // another order: the first pair, 15 and 15, lands at positions 0 and 2, the second at 1
        // and 3. Columns are limited to 1 to 10, and "x", which is no number, gives 1.
        state.Accept({"297", "420", "15", "15", "10", "10", typed});
        auto target = std::make_unique<CGraList>();
        state.ApplyTo(*target);
        EXPECT_EQ(target->GetColumns(), stored) << typed;
        EXPECT_EQ(target->GetPageWidth(), 297);
        EXPECT_EQ(target->GetPageHeight(), 420);
        EXPECT_EQ(target->GetMargins(), (std::array<int32_t, 4>{15, 10, 15, 10}));
        EXPECT_EQ(target->GetBand(3), 512);
    }
}

TEST_F(CImpressionPresentationStateTest, TheChainedListOffersOnlyOtherOwnPrinterPresentations)
{
    auto self = Page(210, 297, 1);
    auto screen = Page(210, 297, 1);
    screen->SetForPrinter(false);
    auto model = Page(210, 297, 1);
    model->SetModel(true);
    auto next = Page(210, 297, 1);
    next->SetNameText("Suite", 0);
    self->SetChainedIdent(next->GetIdent());
    table[0] = self.get();
    table[1] = screen.get();
    table[2] = model.get();
    table[3] = next.get();
    State state(*self, table, 0);
    // Of the four presentations only next remains: self is the one being edited, screen is not for
    // the printer and model is a model. The other entry, with slot -1, means no chained
    // presentation.
    ASSERT_EQ(state.ChainedList().size(), 2u);
    EXPECT_EQ(state.ChainedList()[0].slot, -1);
    EXPECT_EQ(state.ChainedList()[1].text, "Suite");
    EXPECT_EQ(state.ChainedIndex(), 1);
    // Choosing the first entry removes the link that self had, so ApplyTo leaves the identifier
    // empty.
    state.ChooseChained(0);
    auto target = std::make_unique<CGraList>();
    state.ApplyTo(*target);
    EXPECT_TRUE(target->GetChainedIdent().empty());
}

TEST_F(CImpressionPresentationStateTest, TheCalculationsOnlyForYearlyOrQuarterlyLists)
{
    auto list = Page(210, 297, 1);
    list->SetKindAndPeriod(CGraList::kCompanyToo, CGraList::kYear);
    State state(*list, table, 0);
    // The state shows kCompanyToo as kCompany. The period is a year from the start, so it is the
    // change of kind below that enables the calculations.
    EXPECT_EQ(state.Kind(), CGraList::kCompany);
    EXPECT_FALSE(state.CalcEnabled());
    state.SetKind(CGraList::kEmployeeList);
    EXPECT_TRUE(state.CalcEnabled());
    state.EditSplitCalc([](std::string& tokens) {
        tokens = "split";
        return true;
    });
    // The editor works on a copy of the tokens and its result decides: true keeps the change,
    // false drops it even though the text was altered. The target therefore gets "split" but the
    // list's own initial calculation.
    state.EditInitCalc([](std::string& tokens) {
        tokens = "init";
        return false;
    });
    auto target = std::make_unique<CGraList>();
    state.ApplyTo(*target);
    EXPECT_EQ(target->GetSplitCalc(), "split");
    EXPECT_EQ(target->GetInitCalc(), list->GetInitCalc());
    EXPECT_EQ(target->GetKind(), CGraList::kEmployeeList);
    EXPECT_EQ(target->GetPeriodKind(), CGraList::kYear);
}

}  // namespace
