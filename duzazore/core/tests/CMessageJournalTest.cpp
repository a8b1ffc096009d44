/*
 * Drives the message journal from the first collected line to the dialog that shows it and ends
 * the collection, and checks how the notes window splits its text into lines. BeginJournal,
 * SetJournalHeading, AddJournalLine and ShowJournal work on the same shared instance the fixture
 * holds, so the order of calls matters: each line falls under the heading set last. The expected
 * texts are compared byte for byte, line ends included.
 */
#include "duzazore/core/CMessageJournal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duzazore/core/CNotesState.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

class CMessageJournalTest : public ::testing::Test {
protected:
    // The instance outlives each test, so a heading or line left behind would turn up in the next
    // test's exact text.
    void SetUp() override { journal.Reset(); }
    void TearDown() override { journal.Reset(); }

    CMessageJournal& journal = CMessageJournal::Instance();
};

TEST_F(CMessageJournalTest, SortedByHeadingThenMessageWithoutDuplicates)
{
    BeginJournal(true);
    EXPECT_TRUE(journal.IsActive());
    SetJournalHeading("Martin Paul");
    AddJournalLine("B manque");
    AddJournalLine("A manque");
    AddJournalLine("B manque");  // the same message once
    // The colon given here is not doubled: headings with and without one both come out as "name
    // :".
    SetJournalHeading("Dupont Anne:");
    AddJournalLine("C manque");
    // Going back to an earlier heading adds to its group instead of opening a second one, so the
    // repeated "A manque" below is sorted in and "B manque" stays single.
    SetJournalHeading("Martin Paul");
    AddJournalLine("A manque");
    AddJournalLine("A");  // a text inside another entry is still a message of its own

    EXPECT_EQ(journal.BuildDisplayText(), "Dupont Anne :\r\n"
                                          "  C manque\r\n"
                                          "\r\n"
                                          "Martin Paul :\r\n"
                                          "  A\r\n"
                                          "  A manque\r\n"
                                          "  B manque\r\n");
}

TEST_F(CMessageJournalTest, ContinuationLinesAreIndentedAndLinesWithoutHeadingKept)
{
    BeginJournal(true);
    AddJournalLine("sans titre");
    SetJournalHeading("Employé 3 : ");
    // The inner line feed stays bare and only gains the two-space indent after it; CR LF closes
    // the whole message.
    AddJournalLine("ligne un\nligne deux");
    EXPECT_EQ(journal.BuildDisplayText(), "sans titre\r\n"
                                          "\r\n"
                                          "Employé 3 :\r\n"
                                          "  ligne un\n"
                                          "  ligne deux\r\n");
}

TEST_F(CMessageJournalTest, ShowOpensTheNotesWindowOnceAndEnds)
{
    BeginJournal(true);
    SetJournalHeading("X");
    AddJournalLine("message");
    // Counts the handler's runs, because expectations inside a handler that is never called would
    // pass unnoticed.
    int shown = 0;
    TestUi().ExpectDialog(CNotesState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& notes = dynamic_cast<CNotesState&>(s);
        EXPECT_EQ(notes.m_label, "Importation");
        EXPECT_EQ(notes.m_text, "X :\r\n  message\r\n");
        EXPECT_EQ(notes.m_readMark, -1);
        ++shown;
    });
    ShowJournal("Importation");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(journal.IsEmpty());
    EXPECT_FALSE(journal.IsActive());

    // An empty journal shows nothing but still ends the collection.
    BeginJournal(true);
    ShowJournal("");
    EXPECT_FALSE(journal.IsActive());
    EXPECT_EQ(shown, 1);
}

// Bare line feeds and CR LF pairs both end up as CR LF; the copy takes the
// lines without their ends.
TEST(NotesStateTest, LinesEndWithCrLfAndCopyLineByLine)
{
    CNotesState notes;
    // The doubled CR comes out as a single one and ends no line, so the third entry of Lines()
    // keeps a CR inside.
    notes.m_text = "un\ndeux\r\ntrois\r\rquatre";
    EXPECT_EQ(notes.DisplayText(), "un\r\ndeux\r\ntrois\rquatre");
    const std::vector<std::string> lines = {"un", "deux", "trois\rquatre"};
    EXPECT_EQ(notes.Lines(), lines);
    // Empty text gives no line at all, not one empty line.
    notes.m_text = "";
    EXPECT_TRUE(notes.Lines().empty());
}

}  // namespace
