// A clerk posts two lines of a new document through the library's real
// windows, looks at them grouped on the way, and takes the posting back.
// A UI service plays the user in each window, shown without a modal run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CDalvo32.h"
#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CGroupingState.h"
#include "dalvo32/CPostingInfoState.h"
#include "dalvo32/CPostingState.h"
#include "dalvo32/CUndoEntriesState.h"
#include "dalvo32/CViewEntriesState.h"
#include "dalvo32/tests/RunFixture.h"
#include "dalvo32ui/tests/DalvoWindowTest.h"
#include "dalvo32ui/tests/PlayingUi.h"
#include "kestromui/WindowHelpers.h"
#include "platform/ScriptedUi.h"
#include "platformui/QtText.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace dalvo;
using namespace dalvowindows;

// The accounting file of 2024 with its plan, the clock at 31.01.2024, and
// the user played in the windows.
class ClerkPathTest : public dalvo::testing::RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        platform::SetUi(&ui);
    }
    void TearDown() override
    {
        platform::SetUi(&norvale::testing::TestUi());
        RunTest::TearDown();
    }
    // Lets the queued hand-over between the posting dialog's companions run.
    static void Settle()
    {
        for (int i = 0; i < 8; ++i)
            QApplication::processEvents();
    }

    PlayingUi ui;
};

TEST_F(ClerkPathTest, PostsTwoLinesAndTakesThemBack)
{
    const std::string compta = folder + "/compta/Compta 2024.cre";
    CDalvo32 dalvo;
    ASSERT_EQ(dalvo.File(document, 2, nullptr), 0);

    ui.Plays(CComptaFileState::kTemplate, [&](QDialog& d) {
        EXPECT_NE(Control<QLabel>(d, CComptaFileState::kText)->text().indexOf("31.01.2024"), -1);
        ui.ExpectFileChoice(compta);
        Click(d, CComptaFileState::kBrowse);
    });
    const int16_t code = 0;
    ASSERT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "1020", "S-1", "Salaires janvier", "6'000.  ", "", "", "",
                          1, 0, 0, &code, 1),
              0);
    ASSERT_EQ(dalvo.Write(D(31, 1, 2024), "5700", "2270", "S-1", "AVS janvier", "318.  ", "", "", "", 1, 0, 0,
                          &code, 1),
              0);

    ui.Plays(CPostingState::kTemplate, [&](QDialog& d) {
        EXPECT_EQ(Control<QLabel>(d, CPostingState::kText)->text(),
                  QString::fromUtf8(
                      "Le logiciel Tobrin Rozizuze a généré les écritures pour Tobrin Comptabilité."));
        Click(d, CPostingState::kDefine);
        Settle();
        // Only the note after the posting is left.
        EXPECT_EQ(ui.Remaining(), 1u);
        Click(d, platform::kOk);
    });
    ui.Plays(CGroupingState::kTemplate, [](QDialog& d) {
        auto* list = Control<QTreeWidget>(d, CGroupingState::kList);
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(0), "1 jour");
        Click(d, CGroupingState::kOkView);
    });
    ui.Plays(CViewEntriesState::kTemplate, [](QDialog& d) {
        EXPECT_EQ(Control<QTabBar>(d, CViewEntriesState::kTabs)->currentIndex(), 1);
        CMyListCtrl* list = EntryList(d);
        ASSERT_EQ(list->topLevelItemCount(), 3);
        EXPECT_EQ(list->topLevelItem(1)->text(4), "Salaires janvier");
        EXPECT_EQ(list->topLevelItem(2)->text(4), "AVS janvier");
        Click(d, CViewEntriesState::kGroupings);
    });
    ui.Plays(CGroupingState::kTemplate, [](QDialog& d) { Click(d, platform::kOk); });
    ui.Plays(CPostingInfoState::kTemplate, [](QDialog& d) {
        EXPECT_NE(Control<QLabel>(d, CPostingInfoState::kText)->text().indexOf("Compta 2024.cre"), -1);
        Control<QCheckBox>(d, CPostingInfoState::kNoMore)->setChecked(true);
        Click(d, platform::kOk);
    });
    uint32_t last = 0;
    EXPECT_EQ(dalvo.Check(last, D(31, 1, 2024)), 0);
    EXPECT_EQ(last, 1u);
    EXPECT_TRUE(ui.Played());
    EXPECT_TRUE(ui.Verify());
    const std::string exchange = norvale::testing::ReadFileBytes(folder + "/Salaires 2024.ecs");
    EXPECT_NE(exchange.find("#NOFUTUR"), std::string::npos);
    const std::string target =
        norvale::testing::ReadFileBytes(folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs");
    EXPECT_NE(target.find("\tSalaires janvier\t6'000.00\t"), std::string::npos);

    CDalvo32 again;
    uint32_t number = last;
    ASSERT_EQ(again.File(document, 2, &number), 0);
    ui.Plays(CUndoEntriesState::kTemplate, [](QDialog& d) {
        EXPECT_EQ(Control<QLineEdit>(d, CUndoEntriesState::kFirst)->text(), "1");
        EXPECT_GE(EntryList(d)->topLevelItemCount(), 3);
        Click(d, platform::kOk);
    });
    EXPECT_EQ(again.UndoList(number), 0);
    EXPECT_EQ(again.UndoLast(number), 0);
    EXPECT_EQ(number, 0u);
    EXPECT_TRUE(ui.Played());
}

}  // namespace
