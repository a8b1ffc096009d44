// Data-form tabs: the list, the stored form, titles, display conditions,
// opening messages and the merge from the model.
#include "duzazore/document/CEmplTab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestUi.h"

namespace {

using TabList = std::unique_ptr<CEmplTab>;

// Adds to the calculation fixture a way to send a list of tabs through one stream file and back,
// so that a stored-form test can write, patch or search the bytes at path, and read again.
class CEmplTabTest : public calctest::CalcEval {
protected:
    std::string path = valuetest::StreamPath("tabs.bin");

    static std::vector<int> Numbers(const TabList& head)
    {
        // Follows GetNext from the head, so one comparison checks both the numbers and the order
        // of the tabs. A null head gives an empty vector.
        std::vector<int> numbers;
        for (const CEmplTab* tab = head.get(); tab; tab = tab->GetNext())
            numbers.push_back(tab->GetNumber());
        return numbers;
    }
    void Write(TabList& head, bool raw = false)
    {
        // SerializeEmplTabs serves both directions, which is why the list is passed by non-const
        // reference even for writing. The tests that search or patch the bytes afterwards pass raw
        // as true.
        valuetest::WriteStream(
            path, [&](CChunkArchive& ar) { SerializeEmplTabs(head, ar); }, raw);
    }
    // Reads the stream into a fresh list; the archive's error comes back in error.
    TabList Read(int* error = nullptr)
    {
        TabList head;
        const int e = valuetest::ReadStream(path, [&](CChunkArchive& ar) { SerializeEmplTabs(head, ar); });
        if (error != nullptr)
            *error = e;
        return head;
    }
    void SetCondition(CEmplTab& tab, const std::string& source)
    {
        // An empty source is set as it stands, without going through Compile.
        tab.GetConditionCalcul(true).SetText(source.empty() ? source : Compile(source), &table);
    }
};

TEST_F(CEmplTabTest, NewTabsAreNumberedAboveTheMinimumAndTheList)
{
    struct Case {
        int minimum;
        // The list holds 300 and 301 when the third tab is created. Its number is one above the
        // larger of the minimum and the highest number in the list: 299 gives 302, 305 gives 306
        // and 0 gives 302.
        int expected;
    } cases[] = {{299, 302}, {305, 306}, {0, 302}};
    for (const Case& c : cases) {
        TabList head;
        // The minimum itself is not used as a number: 299 makes this tab 300, and the next one,
        // asking for 0, takes 301 from the list.
        CreateEmplTab(299, head, nullptr);
        CreateEmplTab(0, head, head.get());
        EXPECT_EQ(Numbers(head), (std::vector<int>{300, 301}));
        EXPECT_EQ(CreateEmplTab(c.minimum, head, head->GetNext())->GetNumber(), c.expected) << c.minimum;
        // Pointers are compared here, not texts, so a second calculation with equal content would
        // fail.
        EXPECT_EQ(head->GetNext()->GetTitleCalcul(), head->GetTitleCalcul())
            << "one shared title calculation";
    }
}

TEST_F(CEmplTabTest, ListOperationsKeepTheSharedTitleCalculation)
{
    TabList head;
    CEmplTab* a = CreateEmplTab(0, head, nullptr);
    CEmplTab* b = CreateEmplTab(0, head, a);
    // Each tab goes in after the one passed as the last argument, so a, b and c start as 1, 2 and
    // 3.
    CEmplTab* c = CreateEmplTab(0, head, b);
    a->GetTitleCalcul()->SetText("title");
    MoveEmplTabUp(head, c);
    EXPECT_EQ(Numbers(head), (std::vector<int>{1, 3, 2}));
    MoveEmplTabDown(head, a);
    EXPECT_EQ(Numbers(head), (std::vector<int>{3, 1, 2}));
    MoveEmplTabUp(head, head.get());  // the head has no tab before it
    EXPECT_EQ(Numbers(head), (std::vector<int>{3, 1, 2}));
    // After the two moves c is the head, so the delete has to pass head on to the next tab, and
    // the title calculation has to outlive the tab that goes.
    DeleteEmplTab(head, c);
    EXPECT_EQ(Numbers(head), (std::vector<int>{1, 2}));
    EXPECT_EQ(head->GetTitleCalcul()->GetText(), "title");
    EXPECT_EQ(CEmplTab::CountList(head.get()), 2);
    EXPECT_EQ(CEmplTab::FindById(head.get(), b->GetId()), b);
    EXPECT_EQ(CEmplTab::CountList(nullptr), 0);
}

TEST_F(CEmplTabTest, OneTabRoundTripsWithItsTitleCalculation)
{
    TabList head;
    CEmplTab* tab = CreateEmplTab(10, head, nullptr);
    tab->GetTitleCalcul()->SetText(Compile("\"Titre\""), &table);
    tab->SetTitle("Salaire");
    // 256 does not fit in one byte; a kind stored that narrowly would come back as 0.
    tab->SetRubKind(256);
    tab->SetOptions(0xFF, 6);
    // 0x10000 | 12 is 65548, too large for 16 bits, so the column reference has to be stored wider
    // than that.
    tab->SetColumn(7, 0x10000 | 12, "ITEMAAAA1");
    SetCondition(*tab, "1");
    tab->GetOpeningCalcul(true).SetText(Compile("\"Bonjour\""), &table);
    Write(head);

    TabList read = Read();
    ASSERT_EQ(CEmplTab::CountList(read.get()), 1);
    EXPECT_EQ(read->GetTitleCalcul()->GetText(), Compile("\"Titre\""));
    EXPECT_EQ(read->GetTitle(), "Salaire");
    EXPECT_EQ(read->GetNumber(), 11);
    EXPECT_EQ(read->GetId(), tab->GetId());
    EXPECT_EQ(read->GetRubKind(), 256);
    EXPECT_EQ(read->GetOptions(), 6);
    EXPECT_EQ(read->GetColumnRef(7), 0x10000 | 12);
    EXPECT_EQ(read->GetColumnRubId(7), "ITEMAAAA1");
    // Column 3 was not set above; its default has to survive the file as well.
    EXPECT_EQ(read->GetColumnRef(3), CEmplTab::kColumnDeterminant);
    EXPECT_EQ(read->GetConditionCalcul(true).GetText(), Compile("1"));
    EXPECT_EQ(read->GetOpeningCalcul(true).GetText(), Compile("\"Bonjour\""));
}

TEST_F(CEmplTabTest, AnEmptyListStoresOnlyItsCount)
{
    TabList head;
    Write(head, true);
    const std::string bytes = norvale::testing::ReadFileBytes(path);
    EXPECT_EQ(bytes.find("CALC"), std::string::npos);
    EXPECT_EQ(bytes.find("TAB1"), std::string::npos);
    const size_t at = bytes.find("TABS");
    // The next check indexes with at, so a missing chunk must end the test here. at + 4 steps over
    // the four letters of the chunk name.
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(uint8_t(bytes[at + 4]), 2) << "the data of the chunk is the 16-bit count";
    EXPECT_EQ(Read(), nullptr);
}

TEST_F(CEmplTabTest, StoredColumnReferencesAreNormalisedOnLoad)
{
    // In version 1 the bit 0x400 becomes 0x10000 and the bits below it move up by 6, so 0x405 is
    // read as 0x10140. The version 2 value comes back unchanged. A stored 0 is read as an unused
    // column in version 1 and version 6 alike.
    struct Case {
        int version;
        int32_t stored;
        int32_t read;
    } cases[] = {
        {6, 0, CEmplTab::kColumnUnused}, {1, 0x400, 0x10000},           {1, 0x400 | 5, 0x10000 | (5 << 6)},
        {1, 0, CEmplTab::kColumnUnused}, {2, 0x20000 | 9, 0x20000 | 9},
    };
    for (const Case& c : cases) {
        TabList head;
        CreateEmplTab(0, head, nullptr)->SetColumn(0, c.stored, "");
        Write(head, true);
        // The value is stored by the present writer and only then is the version number replaced,
        // so the load applies that version's rules to the same stored value.
        rubtest::PatchChunkVersion(path, "TAB1", int16_t(c.version));
        int error = -1;
        TabList read = Read(&error);
        EXPECT_EQ(error, 0);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetColumnRef(0), c.read) << c.version << " " << c.stored;
    }
}

TEST_F(CEmplTabTest, ACountTheChunkDoesNotHoldIsDamage)
{
    TabList head;
    CreateEmplTab(0, head, nullptr);
    CreateEmplTab(0, head, head.get());
    Write(head, true);
    // Two tabs are stored: 5 asks for more than the chunk holds and -1 is no count at all. Tabs
    // read before the error may stay in the list, but not more than the two.
    for (const int16_t count : {int16_t(5), int16_t(-1)}) {
        rubtest::PatchChunkCount(path, "TABS", count);
        int error = 0;
        TabList read = Read(&error);
        EXPECT_NE(error, 0) << count;
        EXPECT_LE(CEmplTab::CountList(read.get()), 2) << count;
    }
}

TEST_F(CEmplTabTest, TitlesSplitOffTheHelpNumber)
{
    const std::string sep(1, CEmplTab::kHelpSeparator);
    // The split needs a title before the separator. A text that starts with the separator is kept
    // whole and gives help number 0.
    struct Case {
        std::string text;
        std::string title;
        int help;
    } cases[] = {
        {"Salaire" + sep + "1234", "Salaire", 1234},
        {sep + "1234", sep + "1234", 0},
        {"Salaire", "Salaire", 0},
    };
    for (const Case& c : cases) {
        CEmplTab tab;
        tab.SetTitle(c.text);
        EXPECT_EQ(tab.GetTitle(), c.title) << c.text;
        EXPECT_EQ(tab.GetHelpId(), 0) << "only model tabs have help";
        CEmplTab model;
        // The plain tab reported 0 even for the text ending in 1234, yet its copy as a model tab
        // reports 1234, so the number is kept by SetTitle and carried by CopyFrom.
        model.CopyFrom(tab, true);
        EXPECT_EQ(model.GetHelpId(), c.help) << c.text;
    }
}

TEST_F(CEmplTabTest, DisplayConditionShowsOrHidesTheTab)
{
    CEmplTab tab;
    EXPECT_EQ(tab.EvalCondition(employee.get(), 3, false), 1) << "no condition";
    // The sign of the result tells whether the tab is shown, and 2 instead of 1 that this has just
    // changed. The steps share one tab, so their order counts: the first "0" hides a visible tab
    // and gives -2, the second finds it hidden and gives -1. Zero and negative values hide; an
    // empty text and the unfinished formula "1 +" show.
    struct Step {
        const char* condition;
        int result;
        bool visible;
    } steps[] = {
        {"0", -2, false},  {"0", -1, false},  {"1", 2, true},   {"1", 1, true},
        {"-3", -2, false}, {"\"\"", 2, true}, {"0", -2, false}, {"1 +", 2, true},
    };
    for (const Step& s : steps) {
        SetCondition(tab, s.condition);
        EXPECT_EQ(tab.EvalCondition(employee.get(), 3, false), s.result) << s.condition;
        EXPECT_EQ(tab.IsVisible(), s.visible) << s.condition;
    }
}

TEST_F(CEmplTabTest, AModelTabEvaluatesTheUsersOwnConditionFirst)
{
    CEmplTab source;
    SetCondition(source, "1");
    CEmplTab tab;
    tab.CopyFrom(source, true);
    CCalcul& user = tab.GetConditionCalcul(false);
    EXPECT_EQ(user.GetText(), Compile("1")) << "the user starts from the model's condition";
    // user refers to the calculation inside the tab, so this change reaches EvalCondition. The 0
    // hides the tab with -2 although the model's condition, kept apart, still says 1.
    user.SetText(Compile("0"), &table);
    EXPECT_EQ(tab.EvalCondition(employee.get(), 3, false), -2);
    EXPECT_EQ(tab.GetConditionCalcul(true).GetText(), Compile("1"));
}

TEST_F(CEmplTabTest, TheSameOpeningTextIsShownOnce)
{
    CEmplTab tab;
    tab.GetOpeningCalcul(true).SetText(Compile("\"Attention\""), &table);
    auto& ui = norvale::testing::TestUi();
    // One box is announced for the two EvalOpening calls that follow; the second finds the same
    // text and shows nothing.
    ui.ExpectMessageText("Attention");
    EXPECT_EQ(tab.EvalOpening(employee.get(), 3, 0), 0);
    tab.EvalOpening(employee.get(), 3, 0);
    // With true as its last argument EvalCondition makes the tab forget the text it showed. The
    // next EvalOpening shows it again and needs its own announcement, which makes two boxes in
    // all.
    tab.EvalCondition(employee.get(), 3, true);
    ui.ExpectMessageText("Attention");
    tab.EvalOpening(employee.get(), 3, 0);
    EXPECT_TRUE(ui.Verify());
    ASSERT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.Boxes()[0].icon, platform::Icon::Information);
}

TEST_F(CEmplTabTest, MergingAModelTwiceKeepsOneTabPerModelTab)
{
    TabList model;
    // The minimum of 99 numbers the model tabs 100 and 101, away from the document's own tab 1.
    // The merged tabs follow that one and keep their numbers.
    CEmplTab* m1 = CreateEmplTab(99, model, nullptr);
    CEmplTab* m2 = CreateEmplTab(0, model, m1);
    m1->SetTitle("Un");
    m2->SetTitle("Deux");
    SetCondition(*m1, "1");
    model->GetTitleCalcul()->SetText(Compile("\"Modele\""), &table);

    TabList doc;
    CEmplTab* own = CreateEmplTab(0, doc, nullptr);
    own->SetTitle("Mien");
    std::string ids;
    MergeModelEmplTabs(doc, model.get(), ids);
    EXPECT_EQ(ids, "|" + m1->GetId() + "|" + m2->GetId());
    EXPECT_EQ(Numbers(doc), (std::vector<int>{1, 100, 101}));

    CEmplTab* merged = CEmplTab::FindById(doc.get(), m1->GetId());
    ASSERT_NE(merged, nullptr);
    merged->GetConditionCalcul(false).SetText(Compile("0"), &table);
    m1->SetTitle("Un neuf");
    // The second merge finds each tab by its identifier and updates it in place. The title and the
    // model's condition follow the model, while the condition the user changed to 0 is left alone.
    MergeModelEmplTabs(doc, model.get(), ids);

    EXPECT_EQ(CEmplTab::CountList(doc.get()), 3);
    EXPECT_EQ(merged, CEmplTab::FindById(doc.get(), m1->GetId()));
    EXPECT_EQ(merged->GetTitle(), "Un neuf");
    EXPECT_TRUE(merged->IsModelTab());
    EXPECT_EQ(merged->GetConditionCalcul(false).GetText(), Compile("0")) << "the user's own condition stays";
    EXPECT_EQ(merged->GetConditionCalcul(true).GetText(), Compile("1"));
    EXPECT_FALSE(doc->IsModelTab());
    EXPECT_EQ(doc->GetTitle(), "Mien");
    // The title calculation is shared by the list, so after the merge the document's own tab has
    // the model's too.
    EXPECT_EQ(doc->GetTitleCalcul()->GetText(), Compile("\"Modele\""));
}

TEST_F(CEmplTabTest, VisibleTabsAreCountedAndFound)
{
    TabList head;
    CEmplTab* a = CreateEmplTab(0, head, nullptr);
    CEmplTab* b = CreateEmplTab(0, head, a);
    CEmplTab* c = CreateEmplTab(0, head, b);
    SetCondition(*b, "0");
    b->EvalCondition(employee.get(), 3, false);
    // The index counts from 0 among visible tabs only: a is 0, b is skipped and c is 1.
    int n = 1;
    EXPECT_EQ(CEmplTab::FindVisible(head.get(), n, false), c);
    n = 5;
    EXPECT_EQ(CEmplTab::FindVisible(head.get(), n, false), nullptr);
    // With true, an index past the end gives the last visible tab and is corrected through the
    // reference, here from 5 to 1.
    EXPECT_EQ(CEmplTab::FindVisible(head.get(), n, true), c);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(CEmplTab::CountVisibleBefore(head.get(), c->GetId()), 1);
    // An identifier that is not in the list stops the count nowhere, so a and c both count.
    EXPECT_EQ(CEmplTab::CountVisibleBefore(head.get(), "NONE"), 2);
}

}  // namespace
