// The rules of the posting dialogs and the rows of the entry lists.
#include <gtest/gtest.h>

#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CPostingErrorsState.h"
#include "dalvo32/CPostingInfoState.h"
#include "dalvo32/CPostingState.h"
#include "dalvo32/CUndoEntriesState.h"
#include "dalvo32/tests/EngineFixture.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace dalvo::testing {
namespace {

    using DialogRulesTest = EngineTest;

    TEST_F(DialogRulesTest, PostingDialogNamesTheSourceProgram)
    {
        EXPECT_EQ(CPostingState::Caption(), "Module comptabilisation Tobrin version 9.1 ");
        const struct {
            int kind;
            const char* name;
        } cases[] = {{0, "Tobrin Comptabilit\xE9"}, {1, "Tobrin Facturation"}, {2, "Tobrin Rozizuze"},
                     {3, "Tobrin Paiements"},       {4, "Tobrin Facturation"}, {9, "Tobrin Comptabilit\xE9"}};
        for (const auto& c : cases)
            EXPECT_EQ(CPostingState::SourceName(c.kind), c.name) << c.kind;

        CPostingState posting(engine);
        posting.kind = 2;
        posting.entries = 1;
        EXPECT_EQ(posting.Text(), "Le logiciel Tobrin Rozizuze a g\xE9n\xE9r\xE9 \nune \xE9"
                                  "criture pour Tobrin Comptabilit\xE9.");
        posting.entries = 2;
        EXPECT_EQ(posting.Text(), "Le logiciel Tobrin Rozizuze a g\xE9n\xE9r\xE9 les \xE9"
                                  "critures pour Tobrin Comptabilit\xE9.");
    }

    TEST_F(DialogRulesTest, UndoDialogKeepsTheFirstSeriesWithinTheSeriesPosted)
    {
        CUndoEntriesState undo(engine);
        undo.lastSeries = 12;
        undo.firstSeries = 12;
        const struct {
            const char* typed;
            int32_t kept;
        } cases[] = {{"0", 1}, {"x", 1}, {"", 1}, {"-3", 1}, {"5", 5}, {"12", 12}, {"13", 12}, {"99999", 12}};
        for (const auto& c : cases) {
            EXPECT_EQ(undo.ReadFirst(c.typed), c.kept) << c.typed;
            EXPECT_EQ(undo.firstSeries, c.kept);
        }
    }

    TEST_F(DialogRulesTest, RowsHeadEachSeriesAndFollowAnEntryWithItsError)
    {
        ASSERT_EQ(Write(D(31, 1, 2024), "5000", "1020", "6'000.  "), 0);
        ASSERT_EQ(Write(D(15, 1, 2024), "9999", "1020", "10"), 0);
        CUndoEntriesState undo(engine);
        undo.firstSeries = undo.lastSeries = engine.NextSeries();
        const std::vector<DisplayRow> rows = undo.Rows();
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0].kind, kSeriesRow);
        EXPECT_EQ(rows[0].texts[0].rfind("= S\xE9rie d'\xE9"
                                         "critures no 1 du ",
                                         0),
                  0u);
        EXPECT_EQ(rows[1].kind, kEntryRow);
        const std::array<std::string, kDisplayColumns> first = {
            "31.01.2024", "5000", "1020", "S-1", "Salaires", "6'000.00", "", "", "", ""};
        EXPECT_EQ(rows[1].texts, first);
        EXPECT_EQ(rows[2].texts[0], "15.01.2024");
        EXPECT_EQ(rows[3].kind, kErrorRow);
        EXPECT_EQ(rows[3].texts[0], "= ^ Le compte au d\xE9"
                                    "bit est inconnu");

        undo.byDate = true;
        const std::vector<DisplayRow> sorted = undo.Rows();
        ASSERT_EQ(sorted.size(), 4u);
        EXPECT_EQ(sorted[1].texts[0], "15.01.2024");
        EXPECT_EQ(sorted[2].kind, kErrorRow);
        EXPECT_EQ(sorted[3].texts[0], "31.01.2024");

        // Only an entry with an error is shown outside the dates asked for.
        DisplayFilter filter;
        filter.firstDate = filter.lastDate = D(1, 2, 2024);
        EXPECT_EQ(engine.DisplayRows(filter).size(), 3u);
        filter.firstSeries = 2;
        EXPECT_TRUE(engine.DisplayRows(filter).empty());
        const DisplayRange range = engine.RangeOfRows(DisplayFilter{});
        EXPECT_EQ(range.firstDate, D(15, 1, 2024));
        EXPECT_EQ(range.lastDate, D(31, 1, 2024));
    }

    TEST_F(DialogRulesTest, ErrorListWalksFromErrorToErrorAndWraps)
    {
        ASSERT_EQ(Write(D(31, 1, 2024), "9999", "1020", "10"), 0);
        ASSERT_EQ(Write(D(31, 1, 2024), "5000", "1020", "20"), 0);
        ASSERT_EQ(Write(D(31, 1, 2024), "5000", "9998", "30"), 0);
        CPostingErrorsState errors(engine);
        // Heading, entry, error, entry, entry, error.
        ASSERT_EQ(errors.rows.size(), 6u);
        EXPECT_EQ(errors.Next(), 1);
        EXPECT_EQ(errors.Next(), 4);
        EXPECT_EQ(errors.Next(), 0);
        EXPECT_EQ(errors.Next(), 1);
    }

    TEST_F(DialogRulesTest, InfoNamesTheAccountingFiles)
    {
        CPostingInfoState info;
        info.files = "Compta 2024.cre";
        EXPECT_EQ(info.Text(), "Les \xE9"
                               "critures ont \xE9t\xE9 pr\xE9par\xE9"
                               "es pour le fichier\nde comptabilit\xE9 : Compta 2024.cre.");
    }

    TEST_F(DialogRulesTest, AccountingFileTakesThePeriodOfItsPlan)
    {
        const std::string folder = norvale::testing::TestRoot();
        norvale::testing::WriteFileBytes(folder + "/Compta 2006.crp",
                                         "DATEBEG=01.01.2006\r\nDATEEND=31.12.2006\r\n");
        CComptaFileState st;
        st.entryDate = D(15, 3, 2007);
        EXPECT_EQ(st.Text().rfind("Cette op\xE9ration", 0), 0u);
        EXPECT_NE(st.Text().find("en date du 15.03.2007."), std::string::npos);
        EXPECT_TRUE(st.PeriodEditable());
        st.file = folder + "/Compta 2006.cre";
        norvale::testing::TestUi().ExpectMessage(2012);
        EXPECT_FALSE(st.Confirm());
        EXPECT_EQ(st.from, D(1, 1, 2007));
        EXPECT_EQ(st.to, D(31, 12, 2007));
        EXPECT_TRUE(norvale::testing::TestUi().Verify());

        st.entryDate = D(15, 3, 2006);
        EXPECT_TRUE(st.Confirm());
        EXPECT_EQ(st.from, D(1, 1, 2006));
        EXPECT_EQ(st.to, D(31, 12, 2006));

        // Without a plan the period typed stays.
        st.file = folder + "/Compta 2024.cre";
        st.from = D(1, 7, 2024);
        st.to = D(30, 6, 2025);
        EXPECT_TRUE(st.Confirm());
        EXPECT_EQ(st.from, D(1, 7, 2024));
        EXPECT_EQ(st.to, D(30, 6, 2025));

        // Without a plan an empty, half or reversed period is refused: the
        // entry date's year is proposed, and taken at the next OK.
        const struct {
            const char* name;
            Day from, to;
        } refused[] = {
            {"empty", 0, 0},
            {"no end", D(1, 1, 2024), 0},
            {"no start", 0, D(31, 12, 2024)},
            {"reversed", D(31, 12, 2024), D(1, 1, 2024)},
        };
        st.entryDate = D(15, 3, 2027);
        for (const auto& c : refused) {
            SCOPED_TRACE(c.name);
            st.from = c.from;
            st.to = c.to;
            norvale::testing::TestUi().ExpectMessageText("15.03.2027");
            EXPECT_FALSE(st.Confirm());
            EXPECT_TRUE(norvale::testing::TestUi().Verify());
            EXPECT_EQ(st.from, D(1, 1, 2027));
            EXPECT_EQ(st.to, D(31, 12, 2027));
            EXPECT_TRUE(st.Confirm());
        }

        st.message = "Question";
        EXPECT_EQ(st.Text(), "Question");
        EXPECT_FALSE(st.PeriodEditable());
        st.offerContinue = true;
        EXPECT_TRUE(st.PeriodEditable());
    }

}  // namespace
}  // namespace dalvo::testing
