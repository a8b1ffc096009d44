#include "duzazore/app/CNewDuzazoreState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "duzazore/core/CLangState.h"
#include "testsupport/TestRoot.h"

namespace {

class NewDuzazoreStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LangInitModules();
        m_folder = norvale::testing::TestRoot() + "/2025/";
        std::filesystem::create_directories(m_folder);
    }
    void Touch(const std::string& name) { std::ofstream(m_folder + name) << "x"; }

    std::string m_folder;
};

TEST_F(NewDuzazoreStateTest, YearsOfferedAndSelected)
{
    const struct {
        int defaultYear;
        int first;
        int last;
    } cases[] = {{2025, 2015, 2026}, {2008, 2006, 2009}, {2005, 2006, 2006}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defaultYear);
        CNewDuzazoreState state(c.defaultYear, m_folder);
        ASSERT_FALSE(state.Years().empty());
        EXPECT_EQ(state.Years().front(), c.first);
        EXPECT_EQ(state.Years().back(), c.last);
        // The default year, or with none before it nothing.
        const int selected = state.SelectedIndex();
        EXPECT_EQ(selected < 0 ? 0 : state.Years()[size_t(selected)],
                  c.defaultYear > 2005 ? c.defaultYear : 0);
        EXPECT_EQ(state.DivisionCount(), 5);
        EXPECT_EQ(state.m_periodLayout, -1);
    }
    CNewDuzazoreState state(2025, m_folder);
    EXPECT_EQ(state.m_fileName, "Salaires 2025");
    EXPECT_EQ(state.FilePath(), m_folder + "Salaires 2025.sal6");
    // In German the name proposed is a path like any other: UTF-8, its
    // umlaut whole.
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    ASSERT_TRUE(LangPush(1));
    CNewDuzazoreState german(2025, m_folder);
    LangPop();
    EXPECT_EQ(german.m_fileName, "L\xC3\xB6hne 2025");
    EXPECT_EQ(german.FilePath(), m_folder + "L\xC3\xB6hne 2025.sal6");
}

TEST_F(NewDuzazoreStateTest, ChoosingAYearReplacesTheYearOfTheFileNameOnly)
{
    const struct {
        std::string typed;
        std::string expected;
    } cases[] = {
        {"paie 2025", "paie 2024"},
        {"paie", "paie2024"},
        // A folder named after the year keeps its name.
        {m_folder + "paie 2025", m_folder + "paie 2024"},
        {"C:\\2025\\paie", "C:\\2025\\paie2024"},
        {"2025-paie", "2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CNewDuzazoreState state(2025, m_folder);
        state.SetFileName(c.typed);
        state.SelectYear(2024);
        EXPECT_EQ(state.m_fileName, c.expected);
        EXPECT_EQ(state.m_year, 2024);
    }
}

TEST_F(NewDuzazoreStateTest, CreateNeedsANameWhoseFileIsNotThere)
{
    Touch("paie 2024.sal6");
    Touch("x.sal6");
    const struct {
        std::string name;
        bool create;
        bool browse;
    } cases[] = {
        {"paie 2023", true, true},
        {"   ", false, true},
        {".sal6", false, true},
        {"sous/.sal6", false, true},
        {"paie 2024", false, false},
        // The name the document will create: the extension typed is its own.
        {"x.sal6", false, false},
        {"x.txt", false, false},
        {m_folder + "paie 2024", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CNewDuzazoreState state(2025, m_folder);
        state.SetFileName(c.name);
        EXPECT_EQ(state.CanCreate(), c.create);
        EXPECT_EQ(state.CanBrowse(), c.browse);
    }
    // Reached by its year.
    CNewDuzazoreState state(2025, m_folder);
    state.SetFileName("paie 2025");
    state.SelectYear(2024);
    EXPECT_FALSE(state.CanCreate());
    EXPECT_FALSE(state.CanBrowse());
}

TEST_F(NewDuzazoreStateTest, SuiteOffersTheYearsWithoutAFileAndNamesThemItself)
{
    Touch("Rozizuze 2025.sal6-vk");
    Touch("Rozizuze 2022.sal6-vk");
    // Another extension is another file.
    Touch("Rozizuze 2024.sal6");
    CNewDuzazoreState state(2025, m_folder, true, ".sal6-vk");
    EXPECT_EQ(state.Template(), CNewDuzazoreState::kSuiteTemplate);
    EXPECT_EQ(state.DivisionCount(), 2);
    const std::vector<int> expected = {2015, 2016, 2017, 2018, 2019, 2020, 2021, 2023, 2024, 2026};
    EXPECT_EQ(state.Years(), expected);
    // The last year before the default one made already.
    EXPECT_EQ(state.Years()[size_t(state.SelectedIndex())], 2024);
    EXPECT_EQ(state.m_fileName, "Rozizuze 2024");
    EXPECT_EQ(state.FilePath(), m_folder + "Rozizuze 2024.sal6-vk");
    EXPECT_TRUE(state.CanCreate());
    EXPECT_TRUE(state.NameReadOnly());
    state.SetFileName("autre 2024");
    state.SelectYear(2026);
    EXPECT_EQ(state.m_fileName, "Rozizuze 2026");
}

}  // namespace
