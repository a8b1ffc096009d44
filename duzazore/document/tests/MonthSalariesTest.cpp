/*
 * Runs the lock, unlock and delete commands on one month of salaries and checks what they leave
 * with each employee. The fixture builds a document with a lock item, a posted item and four
 * employees. A test sets the marks with Set, queues the answers to the coming message boxes, calls
 * the command, then reads back with Get or HasSalary. The answers must be queued before the call,
 * in the order the boxes appear.
 */
#include <gtest/gtest.h>

#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "testsupport/TestUi.h"

using norvale::testing::TestUi;

namespace {

constexpr int kLockItem = 11;
constexpr int kPostedItem = 12;
constexpr int kAmountItem = 20;

// Four employees; in period 2 all but the last have a salary of 100.
class MonthSalariesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LangInitModules();
        docbuild::AddSpecialItems(m_doc);
        // The lock is read from the Déterminant, as in the model.
        docbuild::AddItem(m_doc, kLockItem, rub::kDonnee, rub::kModeNumerique | rub::kModeDetermUsed,
                          "Bloque", rub::kSpecialSalaryLock);
        docbuild::AddItem(m_doc, kPostedItem, rub::kDonnee, rub::kModeNumerique, "Comptabilise",
                          rub::kSpecialPosted);
        docbuild::AddItem(m_doc, kAmountItem, rub::kIndemnite, rub::kModeNumerique, "Salaire");
        // Built once all the items are in, since Set and Get reach the lock and posted items
        // through SpecialFieldId, not through kLockItem or kPostedItem.
        m_doc.GetTable().BuildSpecialIndex();
        docbuild::AddGroup(m_doc, 300, "Tous");
        for (int i = 0; i < 4; ++i) {
            CValueSet* set = docbuild::AddEmployee(m_doc, i + 1, "Nom" + std::to_string(i), "P");
            // The fourth employee gets neither an amount nor a salary mark, which shows whether a
            // command touches people without a salary.
            if (i < 3) {
                set->SetValue(Fract64(100), docbuild::Value(kAmountItem), kPeriod, 0);
                set->MarkSalary(kPeriod);
            }
        }
        m_doc.LinkEmployeesToGroups();
        m_doc.SelectEmployeePeriod(0, kPeriod);
        // Cleared last, so that IsModified in a test does not answer for this setup.
        m_doc.SetModifiedFlag(0);
    }

    CValueSet& Employee(int i) { return *m_doc.GetEmployee(i); }
    void Set(int i, int special, int value)
    {
        Employee(i).SetValue(Fract64(value), rub::SpecialFieldId(special), kPeriod, 0);
    }
    int Get(int i, int special)
    {
        Fract64 value = Fract64::NaN();
        Employee(i).GetValue(value, rub::SpecialFieldId(special), kPeriod, -2);
        // An empty cell reads -1, which keeps a lock never set apart from one cleared to 0.
        return CDataBlock::IsEmpty(value) ? -1 : int32_t(value);
    }

    static constexpr int kPeriod = 2;
    CDuzazoreDoc m_doc;
};

TEST_F(MonthSalariesTest, LockBlocksOnlyTheSalariesOfTheMonth)
{
    TestUi().ExpectMessage(42162, platform::kNo);
    EXPECT_FALSE(m_doc.LockMonth());
    EXPECT_EQ(TestUi().Boxes().back().defaultButton, 1);
    EXPECT_EQ(Get(0, rub::kSpecialSalaryLock), -1);

    TestUi().ExpectMessage(42162, platform::kYes);
    EXPECT_TRUE(m_doc.LockMonth());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Get(i, rub::kSpecialSalaryLock), 1) << i;
    EXPECT_EQ(Get(3, rub::kSpecialSalaryLock), -1);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(MonthSalariesTest, UnlockKeepsPostedSalariesBlockedOnlyWithThePostingLink)
{
    // The second pass works on the document the first one left, so the locks and the posted mark
    // are set again. With the link the posted salary keeps both marks; without it both go to 0,
    // after a different question.
    for (const bool link : {true, false}) {
        m_doc.GetSettings().accountingLink = link ? 1 : 0;
        for (int i = 0; i < 3; ++i)
            Set(i, rub::kSpecialSalaryLock, 1);
        Set(1, rub::kSpecialPosted, 1);
        TestUi().ExpectMessage(link ? 42156 : 42058, platform::kYes);
        EXPECT_TRUE(m_doc.UnlockMonth());
        EXPECT_EQ(Get(0, rub::kSpecialSalaryLock), 0);
        EXPECT_EQ(Get(1, rub::kSpecialSalaryLock), link ? 1 : 0);
        EXPECT_EQ(Get(1, rub::kSpecialPosted), link ? 1 : 0);
    }
}

TEST_F(MonthSalariesTest, DeleteSelectedSalaryRefusesPostedAndAsksForBlocked)
{
    Set(0, rub::kSpecialPosted, 1);
    TestUi().ExpectMessage(42161);
    EXPECT_EQ(m_doc.DeleteSelectedSalary(false), 0);
    EXPECT_EQ(TestUi().Boxes().back().icon, platform::Icon::Error);
    EXPECT_TRUE(Employee(0).HasSalary(kPeriod));

    m_doc.SelectEmployeePeriod(1, kPeriod);
    Set(1, rub::kSpecialSalaryLock, 1);
    EXPECT_EQ(m_doc.DeleteSelectedSalary(true), 0);  // quiet never deletes a blocked salary
    // A blocked salary needs two agreements: a no to the second question still keeps it.
    TestUi().ExpectMessage(42148, platform::kYes).ExpectMessage(42149, platform::kNo);
    EXPECT_EQ(m_doc.DeleteSelectedSalary(false), 0);
    EXPECT_TRUE(Employee(1).HasSalary(kPeriod));
    TestUi().ExpectMessage(42148, platform::kYes).ExpectMessage(42149, platform::kYes);
    EXPECT_EQ(m_doc.DeleteSelectedSalary(false), 1);
    EXPECT_FALSE(Employee(1).HasSalary(kPeriod));
    // The lock reads 0 and not -1: deleting writes a cleared lock instead of leaving the cell
    // empty.
    EXPECT_EQ(Get(1, rub::kSpecialSalaryLock), 0);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(MonthSalariesTest, DeleteMonthSkipsPostedAndAsksOnceForTheBlocked)
{
    Set(0, rub::kSpecialPosted, 1);
    Set(1, rub::kSpecialSalaryLock, 1);
    Set(2, rub::kSpecialSalaryLock, 1);
    TestUi().ExpectMessage(42163, platform::kNo);
    EXPECT_EQ(m_doc.DeleteMonthSalaries(false), 0);
    EXPECT_TRUE(Employee(1).HasSalary(kPeriod));

    TestUi().ExpectMessage(42163, platform::kYes).ExpectMessage(42164, platform::kNo);
    // The result is 0 because the month holds one posted salary and two blocked ones, so a no to
    // the second question leaves nothing to delete.
    EXPECT_EQ(m_doc.DeleteMonthSalaries(false), 0);
    EXPECT_TRUE(Employee(1).HasSalary(kPeriod));
    EXPECT_TRUE(Employee(2).HasSalary(kPeriod));

    TestUi().ExpectMessage(42163, platform::kYes).ExpectMessage(42164, platform::kYes);
    // Two salaries go after a single question, yet the result is 1, so it is not a count of
    // salaries.
    EXPECT_EQ(m_doc.DeleteMonthSalaries(false), 1);
    EXPECT_TRUE(Employee(0).HasSalary(kPeriod));
    EXPECT_FALSE(Employee(1).HasSalary(kPeriod));
    EXPECT_FALSE(Employee(2).HasSalary(kPeriod));
}

}  // namespace
