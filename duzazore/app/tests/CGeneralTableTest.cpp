#include <gtest/gtest.h>

#include "duzazore/app/CGeneralTable.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/tests/DocumentBuilder.h"

namespace {

// Three employees over 13 periods: the first paid 1'234.50 in every period,
// the second only in period 2, the third never.
void BuildDocument(CDuzazoreDoc& doc)
{
    docbuild::AddSpecialItems(doc);
    int32_t yearStart = 0;
    DateToDayNumber(2026, 1, 1, yearStart);
    ASSERT_TRUE(doc.GetPeriods().ResetPeriods(1, yearStart));
    CValueSet* a = docbuild::AddEmployee(doc, 1, "Muller", "Anne");
    CValueSet* b = docbuild::AddEmployee(doc, 2, "Rochat", "Paul");
    docbuild::AddEmployee(doc, 3, "Zbinden", "Eva");
    const rub::FieldId shown = docbuild::Special(rub::kSpecialSalaryShown);
    for (int p = 0; p < 13; ++p)
        a->SetValue(Fract64(123450, 2), shown, p, 0);
    b->SetValue(Fract64(100000, 2), shown, 2, 0);
}

TEST(CGeneralTableTest, DocumentOfThirteenPeriods)
{
    CDuzazoreDoc doc;
    BuildDocument(doc);
    CGeneralTable table;
    table.Compute(doc);
    EXPECT_EQ(table.GetColumnCount(), 14);
    EXPECT_EQ(table.GetRowCount(), 3 + 2);
    EXPECT_EQ(table.GetText(0, 13), "16'048.50");
    EXPECT_EQ(table.GetText(1, 13), "1'000.00");
    EXPECT_EQ(table.GetText(2, 0), "");
    EXPECT_EQ(table.GetText(2, 13), "0.00");
    EXPECT_EQ(table.GetText(table.GetTotalRow(), 2), "2'234.50");
    EXPECT_EQ(table.GetText(table.GetTotalRow(), 13), "17'048.50");
    EXPECT_EQ(table.GetText(table.GetCountRow(), 2), "2");
    EXPECT_EQ(table.GetText(table.GetCountRow(), 0), "1");
    EXPECT_EQ(table.GetText(table.GetCountRow(), 13), "");
    EXPECT_EQ(table.GetSalaryCount(1), 1);
    EXPECT_EQ(table.GetSalaryTotal(), 14);
}

TEST(CGeneralTableTest, EmptyCellsAreNotCountedAndAnySizeFits)
{
    // Past 750 employees and at 54 periods the table still has its own rows.
    CGeneralTable table;
    table.Compute(800, 54, [](int e, int p, Fract64& amount, std::string& text) {
        if ((e + p) % 2 == 0) {
            amount = Fract64(10);
            text = "10";
        }
    });
    EXPECT_EQ(table.GetColumnCount(), 55);
    EXPECT_EQ(table.GetText(799, 54), "270.00");
    EXPECT_EQ(table.GetText(table.GetTotalRow(), 53), "4'000.00");
    EXPECT_EQ(table.GetText(table.GetCountRow(), 53), "400");
    EXPECT_EQ(table.GetText(table.GetCountRow() + 1, 0), "");
    EXPECT_EQ(table.GetSalaryTotal(), 800 * 27);
}

TEST(CGeneralTableTest, ClicksOnTotalsSelectLastPeriodAndKeepEmployee)
{
    CGeneralTable table;
    table.Compute(3, 13, [](int, int, Fract64&, std::string&) {});
    int employee = 1, period = 4;
    table.HitCell(0, 13, employee, period);
    EXPECT_EQ(employee, 0);
    EXPECT_EQ(period, 12);
    table.HitCell(table.GetTotalRow(), 3, employee, period);
    EXPECT_EQ(employee, 0);
    EXPECT_EQ(period, 3);
    table.HitCell(table.GetCountRow(), 5, employee, period);
    EXPECT_EQ(employee, 0);
    EXPECT_EQ(period, 5);
}

}  // namespace
