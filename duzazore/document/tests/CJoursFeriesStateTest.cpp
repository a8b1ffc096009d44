// The holiday dialog's rules on a copy of the document's table.
#include "duzazore/document/CJoursFeriesState.h"

#include <gtest/gtest.h>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "testsupport/TestUi.h"

namespace {

class CJoursFeriesStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LangInitModules();
        m_doc.SetYear(2024);
    }
    void TearDown() override { CLangState::Instance().Reset(); }

    std::vector<std::string> Lines(const CJoursFeriesState& state) const
    {
        std::vector<std::string> lines;
        for (int index : state.ListOrder())
            lines.push_back(state.LineText(index));
        return lines;
    }

    CDuzazoreDoc m_doc;
};

TEST_F(CJoursFeriesStateTest, NewHolidaysFallOnSuccessiveDaysAndSortByDay)
{
    CJoursFeriesState state(m_doc);
    state.Init();  // an empty table gets its first holiday
    ASSERT_EQ(state.Current(), 0);
    state.Add("nouveau", true);
    EXPECT_EQ(Lines(state), (std::vector<std::string>{"01.01.2024  nouveau", "02.01.2024  nouveau"}));
    state.Select(0, "nouveau", true);
    state.TypeName("No\xEBl");
    ASSERT_TRUE(state.TypeDate("25.12.2024"));
    EXPECT_EQ(Lines(state), (std::vector<std::string>{"02.01.2024  nouveau", "25.12.2024  No\xEBl"}));
    // The next new holiday follows the date typed last.
    state.Add("No\xEBl", false);
    EXPECT_EQ(state.DateText(state.Current()), "26.12.2024");
    state.Accept("", true);  // an empty name edit keeps the name
    const CHolidayTable& stored = state.Holidays();
    ASSERT_EQ(stored.GetCount(), 3);
    EXPECT_EQ(stored.Get(0).name, "nouveau");
    EXPECT_EQ(stored.Get(1).name, "No\xEBl");
    EXPECT_EQ(stored.Get(1).paidByDefault, 0);
    EXPECT_EQ(stored.Get(2).day - stored.Get(1).day, 1);
    // The document keeps its table until the command stores it.
    EXPECT_EQ(m_doc.GetHolidays().GetCount(), 0);
}

TEST_F(CJoursFeriesStateTest, RemovingShowsTheLineAtItsPlace)
{
    CJoursFeriesState state(m_doc);
    state.Init();
    state.Add("", true);
    state.Add("", true);
    state.Select(state.ListOrder()[1], "", true);
    const int last = state.ListOrder()[2];
    state.Remove();
    EXPECT_EQ(state.Holidays().GetCount(), 2);
    EXPECT_EQ(state.Current(), last - 1);  // later holidays moved down
    state.Remove();
    state.Remove();
    EXPECT_EQ(state.Current(), -1);
    state.Remove();
    EXPECT_EQ(state.Holidays().GetCount(), 0);
}

TEST_F(CJoursFeriesStateTest, TheTableHoldsAtMost127Holidays)
{
    for (int i = 0; i < CHolidayTable::kMaxHolidays; ++i)
        m_doc.GetHolidays().Append(CJourFerie{"f", m_doc.GetYearFirstDay() + i, 1});
    CJoursFeriesState state(m_doc);
    state.Init();
    norvale::testing::TestUi().ExpectMessage(int(CHolidayTable::kTableFullMessage));
    EXPECT_FALSE(state.Add("f", true));
    EXPECT_EQ(state.Holidays().GetCount(), CHolidayTable::kMaxHolidays);
}

}  // namespace
