/*
 * Checks how salaries are posted to accounting and how a posting is taken back, on a document with
 * three employees. The posting fixtures run PostSalaries against a recorder that keeps the
 * accounting calls as text, so a test can compare lines, their order and the final Check. The
 * state of a salary is read back as a pair, the series mark then the lock, such as "7/1". The undo
 * fixture starts from salaries already marked with series 5, 6 and 7, and its tests set the
 * recorder's answers before making the call.
 */
#include "duzazore/exchange/SalaryPosting.h"

#include <gtest/gtest.h>

#include "duzazore/exchange/PostingCommands.h"
#include "duzazore/exchange/tests/PostingDocument.h"
#include "testsupport/TestUi.h"

namespace {

using namespace posttest;
using norvale::testing::TestUi;

constexpr int32_t kDay = 45321;

class SalaryPostingTest : public PostingDocumentTest {
protected:
    // The last series used is 6, passed by reference, so a run that posts leaves 7 in lastNumber.
    // Group -1 takes the employees of every group.
    int Post(int group = -1, int period = 0)
    {
        RecordingPosting posting(record);
        uint32_t last = 6;
        const int result = PostSalaries(*doc, posting, last, PostingRun{kDay, "S-1", {period, group}});
        lastNumber = last;
        return result;
    }
    // Builds the text the recorder keeps for one line. The position of each field matters, since
    // Summary picks fields by index; key1 is field 10, counting from 0.
    static std::string Line(const std::string& debit, const std::string& credit, const std::string& label,
                            const std::string& amount, uint32_t key1, const std::string& analytic = "",
                            const std::string& vat = "")
    {
        return "Write " + std::to_string(kDay) + "|" + debit + "|" + credit + "|S-1|" + label + "|" + amount +
               "|" + vat + "||" + analytic + "|1|" + std::to_string(key1) + "|0|0;";
    }
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> writes;
        for (const std::string& call : record.calls)
            if (call.rfind("Write", 0) == 0)
                writes.push_back(call);
        return writes;
    }
    uint32_t lastNumber = 0;
};

// The lines of multiple entries come first, kind by kind; then the simple
// entries; then Check, and the salaries take the new series.
TEST_F(SalaryPostingTest, MultipleEntriesFirstThenCheckStampsTheSalaries)
{
    // The accounts "..." stand on the open side of a multiple entry, while the employer's AVS line
    // names both accounts and so comes last. Totals carry key 0 and the net lines carry 1 to 3,
    // one per employee. Check still receives the old number 6; the salaries get 7.
    EXPECT_EQ(Post(), 0);
    const std::vector<std::string> expected = {
        Line("5000", "...", "Salaires  ", "5'000.  ", 0),
        Line("...", "2270", "AVS  ", "265.  ", 0),
        Line("...", "1020", "Net MULLER Anne", "1'234.50", 1),
        Line("...", "1020", "Net ROCHAT Paul", "1'000.  ", 2),
        Line("...", "1020", "Net ZBINDEN Eva", "1'000.  ", 3),
        Line("5700", "2270", "AVS employeur  ", "265.  ", 0),
        "Check 6 " + std::to_string(kDay),
    };
    EXPECT_EQ(record.calls, expected);
    EXPECT_EQ(lastNumber, 7u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Posted(i), "7/1") << i;
}

// A run for group 3 leaves group 7 alone; a salary of an earlier series
// gives no line and keeps its number, so undoing the new series cannot free
// it while its lines are still in accounting.
TEST_F(SalaryPostingTest, GroupRunKeepsEarlierSeries)
{
    // Employee 2 belongs to the group being run but was posted in series 4. The salary total is
    // therefore the 2'000 of employee 0 alone, not 3'500.
    Employee(2).SetValue(Fract64(4), Special(rub::kSpecialPosted), 0, 0);
    Employee(2).SetValue(Fract64(1), Special(rub::kSpecialSalaryLock), 0, 0);
    EXPECT_EQ(Post(3), 0);
    const std::vector<std::string> writes = Writes();
    // Stops the test here if lines are missing, because the next checks index into the vector.
    ASSERT_EQ(writes.size(), 4u);
    EXPECT_EQ(writes[0], Line("5000", "...", "Salaires  ", "2'000.  ", 0));
    EXPECT_EQ(writes[2], Line("...", "1020", "Net MULLER Anne", "1'234.50", 1));
    EXPECT_EQ(Posted(0), "7/1");
    EXPECT_EQ(Posted(1), "-/-");
    EXPECT_EQ(Posted(2), "4/1");
}

// A Check that does not post leaves every salary free.
TEST_F(SalaryPostingTest, NothingIsBlockedUnlessCheckPosts)
{
    // One document serves all three results: a run that fails leaves no mark or lock, so the next
    // one finds the salaries still free.
    for (const int result : {1, 7, 8}) {
        record.checkResult = result;
        EXPECT_EQ(Post(), result);
        EXPECT_EQ(Posted(0), "-/-");
    }
}

// One row of the mode test. The prepare step runs after OnlySalary, so it can override what that
// set up.
struct ModeCase {
    const char* name;
    std::function<void(PostingDocumentTest&, CDuzazoreDoc&)> prepare;
    std::vector<std::string> lines;  // debit|label|amount|key1
};

class PostingModesTest : public SalaryPostingTest {
public:
    // The salary item alone, in the given mode.
    void OnlySalary(int16_t mode)
    {
        for (uint16_t n : {kAvs, kNet}) {
            Item(n).SetCompteDebit(Value(n), "");
            Item(n).SetCompteDebit(EValue(n), "");
        }
        Item(kSalary).SetCompteCredit(Value(kSalary), "2000");
        Item(kSalary).SetModeCompta(Value(kSalary), mode);
    }
    std::vector<std::string> Summary() const
    {
        std::vector<std::string> lines;
        // Reduces each line to four fields: "Write 45321|5000|2000|S-1|Salaires  |5'000.
        // ||||1|0|0|0;" becomes "5000|Salaires  |5'000.  |0". The piece after the last bar is not
        // collected, which is harmless as field 10 is the furthest one read.
        for (const std::string& call : Writes()) {
            std::vector<std::string> parts;
            size_t start = 0;
            for (size_t at; (at = call.find('|', start)) != std::string::npos; start = at + 1)
                parts.push_back(call.substr(start, at - start));
            lines.push_back(parts[1] + "|" + parts[4] + "|" + parts[5] + "|" + parts[10]);
        }
        return lines;
    }
};

TEST_F(PostingModesTest, EachModeBuildsItsLines)
{
    const std::vector<ModeCase> cases = {
        {"total, debits differing by the employee's code",
         [](PostingDocumentTest&, CDuzazoreDoc& d) {
             // The debit "<1>" takes its account from this text. Employees 0 and 2 share 5001,
             // giving 2'000 + 1'500 = 3'500, and employee 1 alone makes the 1'500 on 5002.
             const char* codes[] = {"5001", "5002", "5001"};
             for (int i = 0; i < 3; ++i)
                 d.GetEmployee(i)->SetText(codes[i], Special(rub::kSpecialGroupAccounts), -1, 0);
         },
         {"5001|Salaires  |3'500.  |0", "5002|Salaires  |1'500.  |0"}},
        {"groups, named with three groups",
         [](PostingDocumentTest&, CDuzazoreDoc&) {},
         {"5000|Salaires Atelier|3'500.  |0", "5000|Salaires Bureau|1'500.  |0"}},
        {"groups, a blank with one group",
         [](PostingDocumentTest&, CDuzazoreDoc& d) {
             // All three employees move to group 300, which becomes the document's one group. The
             // total is 5'000 and the name "Tous" must not appear in the label.
             for (int i = 0; i < 3; ++i)
                 d.GetEmployee(i)->SetValue(Fract64(300), Special(rub::kSpecialGroupRef), -1, 0);
             auto* only = new CValueSet(&d.GetTable(), &d, d.GetCompany());
             only->SetValue(Fract64(300), Special(rub::kSpecialGroupRef), -1, 0);
             only->SetText("Tous", Special(rub::kSpecialGroupName), -1, 0);
             d.ReplaceGroups(only);
         },
         {"5000|Salaires  |5'000.  |0"}},
        {"each employee",
         [](PostingDocumentTest&, CDuzazoreDoc&) {},
         {"5000|Salaires MULLER Anne|2'000.  |1", "5000|Salaires ROCHAT Paul|1'500.  |2",
          "5000|Salaires ZBINDEN Eva|1'500.  |3"}},
        {"an empty calculated debit and a zero amount",
         [](PostingDocumentTest& t, CDuzazoreDoc& d) {
             // Employee 0 is given no code, so the calculated debit is empty and the 2'000 gives
             // no line. Employee 2 has a code but a zero amount, which leaves the 1'500 of
             // employee 1.
             d.GetEmployee(1)->SetText("5000", docbuild::Value(kCode), -1, 0);
             d.GetEmployee(2)->SetText("5000", docbuild::Value(kCode), -1, 0);
             d.GetEmployee(2)->SetValue(Fract64(0), docbuild::Value(kSalary), 0, 0);
             // The literal is split because a hex escape takes every hex digit that follows it,
             // and the "e" would be read as part of the escape.
             t.Item(kSalary).SetCompteDebit(docbuild::Value(kSalary), t.Calculation("@Donn\xE9"
                                                                                    "e:Code"));
         },
         {"5000|Salaires  |1'500.  |0"}},
    };
    // Paired with the cases by index, so a case added or moved above needs the same change here.
    const int16_t modes[] = {kPostTotal, kPostGroups, kPostGroups, kPostEachEmployee, kPostTotal};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Rebuilds the document for each case, so accounts and groups changed by one do not reach
        // the next. Tearing down first keeps the calls paired with those GoogleTest makes around
        // the test.
        TearDown();
        SetUp();
        OnlySalary(modes[i]);
        if (i == 0)
            Item(kSalary).SetCompteDebit(Value(kSalary), "<1>");
        cases[i].prepare(*this, *doc);
        record.calls.clear();
        EXPECT_EQ(Post(), 0);
        EXPECT_EQ(Summary(), cases[i].lines);
    }
}

class UndoPostingsTest : public PostingDocumentTest {
protected:
    // Employees 0, 1 and 2 hold series 5, 6 and 7, all locked. The mark of employee 2 is stored
    // under index 1 instead of 0, so an undo that looked only at index 0 would miss it.
    void SetUp() override
    {
        PostingDocumentTest::SetUp();
        const int series[] = {5, 6, 7};
        for (int i = 0; i < 3; ++i) {
            Employee(i).SetValue(Fract64(series[i]), Special(rub::kSpecialPosted), i == 2 ? 1 : 0, 0);
            Employee(i).SetValue(Fract64(1), Special(rub::kSpecialSalaryLock), i == 2 ? 1 : 0, 0);
        }
        doc->GetSettings().accountingStamp = 7;
    }
};

TEST_F(UndoPostingsTest, CancelledListChangesNothing)
{
    // Here 7 is the list's answer for Cancel, not a series number.
    record.undoListResult = 7;
    EXPECT_EQ(UndoPostings(*doc), 0);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"File 2 2147483647", "UndoList 6"}));
    EXPECT_EQ(doc->GetSettings().accountingStamp, 7u);
    EXPECT_EQ(Posted(1), "6/1");
}

TEST_F(UndoPostingsTest, LaterSeriesAreFreed)
{
    // The stamp falls back to 5, so series 6 and 7 are freed and 5 stays. The result counts the
    // freed salaries. A freed salary reads "0/0", whereas one never posted reads "-/-".
    EXPECT_EQ(UndoPostings(*doc), 2);
    EXPECT_EQ(doc->GetSettings().accountingStamp, 5u);
    EXPECT_EQ(Posted(0), "5/1");
    EXPECT_EQ(Posted(1), "0/0");
    EXPECT_EQ(Posted(2, 1), "0/0");
}

// Something to undo: a series posted, or a salary marked posted.
TEST_F(UndoPostingsTest, SomethingPostedToUndo)
{
    EXPECT_TRUE(HasPostings(*doc));
    // With the stamp at 0, the marks alone must give the answer. Once they are cleared too the
    // result is false, although the locks are still set.
    doc->GetSettings().accountingStamp = 0;
    EXPECT_TRUE(HasPostings(*doc));
    for (int i = 0; i < 3; ++i)
        Employee(i).SetValue(Fract64(0), Special(rub::kSpecialPosted), i == 2 ? 1 : 0, 0);
    EXPECT_FALSE(HasPostings(*doc));
}

// No series left and no salary freed: the user may free every blocked
// salary (No is the default).
TEST_F(UndoPostingsTest, NothingFreedOffersToFreeAll)
{
    // The marks are cleared but the locks stay, so no series matches and the salaries are still
    // blocked. Answering No changes nothing, which lets the same document be used again for Yes.
    record.undoLeaves = 0;
    for (int i = 0; i < 3; ++i)
        Employee(i).SetValue(Fract64(0), Special(rub::kSpecialPosted), i == 2 ? 1 : 0, 0);
    TestUi().ExpectMessage(42158, platform::kNo);
    EXPECT_EQ(UndoPostings(*doc), 0);
    EXPECT_EQ(Posted(0), "0/1");
    TestUi().ExpectMessage(42158, platform::kYes);
    EXPECT_EQ(UndoPostings(*doc), 3);
    EXPECT_EQ(Posted(0), "0/0");
    EXPECT_EQ(Posted(2, 1), "0/0");
}

// The command on a file where no salary is posted (a new year's file keeps
// the number of the year before): it says that nothing is to be taken back
// instead of asking about the last entries, and the library is not opened.
// A list left with Cancel leaves the file unmodified.
TEST_F(UndoPostingsTest, CommandSaysWhenNothingIsPosted)
{
    for (int i = 0; i < 3; ++i)
        Employee(i).SetValue(Fract64(0), Special(rub::kSpecialPosted), i == 2 ? 1 : 0, 0);
    // Clears the flag left by the preparation, so that the check below sees only what the command
    // does.
    doc->SetModifiedFlag(0);
    TestUi().ExpectMessage(42158, platform::kNo);
    OnAnnulerComptabilisation(*doc);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_TRUE(record.calls.empty());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Posted(0), "0/1");
}

TEST_F(UndoPostingsTest, CommandLeftWithCancelLeavesTheFile)
{
    doc->SetModifiedFlag(0);
    // Three runs on one document: No to the question, Yes followed by Cancel in the list, then Yes
    // with the list accepted. Only the last may modify the file.
    TestUi().ExpectMessage(42157, platform::kNo);
    OnAnnulerComptabilisation(*doc);
    record.undoListResult = 7;
    TestUi().ExpectMessage(42157, platform::kYes);
    OnAnnulerComptabilisation(*doc);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_FALSE(doc->IsModified());
    record.undoListResult = 0;
    TestUi().ExpectMessage(42157, platform::kYes);
    OnAnnulerComptabilisation(*doc);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Posted(1), "0/0");
}

}  // namespace
