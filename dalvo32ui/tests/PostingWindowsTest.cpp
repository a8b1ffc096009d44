// The posting library's windows, shown offscreen in French and German.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <cstdlib>

#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CGroupingState.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/CPostingErrorsState.h"
#include "dalvo32/CPostingInfoState.h"
#include "dalvo32/CPostingState.h"
#include "dalvo32/CUndoEntriesState.h"
#include "dalvo32/CViewEntriesState.h"
#include "dalvo32/CWarningState.h"
#include "dalvo32ui/CComptaFileDlg.h"
#include "dalvo32ui/CPostingDlg.h"
#include "dalvo32ui/CPostingErrorsDlg.h"
#include "dalvo32ui/CPostingInfoDlg.h"
#include "dalvo32ui/CUndoEntriesDlg.h"
#include "dalvo32ui/CWarningDlg.h"
#include "dalvo32ui/DalvoWindows.h"
#include "dalvo32ui/tests/DalvoWindowTest.h"
#include "kestromui/WindowHelpers.h"
#include "platformui/QtText.h"
#include "platformui/QtUi.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace dalvo;
using namespace dalvowindows;

using PostingWindowsTest = EngineWindowTest;

TEST_P(PostingWindowsTest, WindowsAreRegisteredUnderTheLibrarysNumbers)
{
    platformui::QtUi ui;
    InstallDalvoWindows(ui);
    for (int t :
         {CComptaFileState::kTemplate, CPostingState::kTemplate, CUndoEntriesState::kTemplate,
          CPostingErrorsState::kTemplate, CPostingInfoState::kTemplate, CWarningState::kEarlierTemplate,
          CWarningState::kUndoneTemplate, CViewEntriesState::kTemplate, CGroupingState::kTemplate})
        EXPECT_TRUE(ui.HasDialog(t)) << t;
    EXPECT_FALSE(ui.HasDialog(178));
    CPostingState posting(engine);
    const auto dialog = ui.MakeDialog(CPostingState::kTemplate, posting, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "178");
    CUndoEntriesState undo(engine);
    EXPECT_EQ(ui.MakeDialog(CPostingState::kTemplate, undo, nullptr), nullptr);
}

TEST_P(PostingWindowsTest, PostingDialogPostsOrCancels)
{
    CPostingState state(engine);
    state.kind = 2;
    state.entries = 2;
    CPostingDlg dialog(state);
    dialog.show();
    Shot(dialog, Name("dalvo-178"));
    EXPECT_EQ(platformui::FromQt(dialog.windowTitle()), CPostingState::Caption());
    EXPECT_EQ(platformui::FromQt(Control<QLabel>(dialog, CPostingState::kText)->text()), state.Text());
    EXPECT_TRUE(Control<QPushButton>(dialog, platform::kOk)->isDefault());
    Control<QPushButton>(dialog, platform::kOk)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    CPostingDlg cancelled(state);
    cancelled.show();
    Control<QPushButton>(cancelled, platform::kCancel)->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

TEST_P(PostingWindowsTest, UndoDialogListsTheSeriesFromTheFirstChosen)
{
    Write(D(31, 1, 2024), "5000", "1020", "Salaires janvier", "6'000.  ");
    Write(D(31, 1, 2024), "5700", "2270", "AVS janvier", "318.  ");
    CUndoEntriesState state(engine);
    state.firstSeries = state.lastSeries = engine.NextSeries();
    CUndoEntriesDlg dialog(state);
    dialog.show();
    Shot(dialog, Name("dalvo-186"));
    CMyListCtrl* list = EntryList(dialog);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_TRUE(list->topLevelItem(0)->isFirstColumnSpanned());
    EXPECT_EQ(list->topLevelItem(1)->text(4), "Salaires janvier");
    EXPECT_EQ(list->topLevelItem(2)->text(5), "318.00");
    EXPECT_EQ(list->topLevelItem(2)->textAlignment(5) & Qt::AlignRight, Qt::AlignRight);
    EXPECT_FALSE(Control<QLineEdit>(dialog, CUndoEntriesState::kLast)->isEnabled());

    // Nothing was handed over yet.
    Control<QTabBar>(dialog, CUndoEntriesState::kTabs)->setCurrentIndex(1);
    EXPECT_EQ(list->topLevelItemCount(), 0);

    auto* first = Control<QLineEdit>(dialog, CUndoEntriesState::kFirst);
    first->setText("7");
    Control<QPushButton>(dialog, platform::kOk)->click();
    EXPECT_EQ(first->text(), "1");
    EXPECT_EQ(state.firstSeries, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_P(PostingWindowsTest, ErrorListSelectsTheEntryOfEachError)
{
    Write(D(31, 1, 2024), "5000", "1020", "Salaires janvier", "6'000.  ");
    Write(D(31, 1, 2024), "5700", "", "AVS janvier", "318.  ");
    Write(D(31, 1, 2024), "5000", "1020", "Salaires janvier", "");
    CPostingErrorsState state(engine);
    CPostingErrorsDlg dialog(state);
    dialog.show();
    Shot(dialog, Name("dalvo-183"));
    CMyListCtrl* list = EntryList(dialog);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->topLevelItemCount(), 3);
    const int firstError = state.current;
    ASSERT_GT(firstError, 0);
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), firstError - 1);
    EXPECT_EQ(list->State().GetItemKind(firstError), kErrorRow);
    EXPECT_TRUE(list->topLevelItem(firstError)->isFirstColumnSpanned());
    EXPECT_EQ(list->topLevelItem(firstError)->foreground(0).color(), QColor(Qt::red));
    // "Suivante" walks from error to error and wraps to the first row.
    std::vector<int> selected;
    for (int i = 0; i < 3; ++i) {
        Control<QPushButton>(dialog, platform::kOk)->click();
        selected.push_back(list->indexOfTopLevelItem(list->currentItem()));
    }
    EXPECT_EQ(selected, (std::vector<int>{4, 0, firstError - 1}));
    EXPECT_TRUE(dialog.isVisible());
    Control<QPushButton>(dialog, platform::kCancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_P(PostingWindowsTest, InfoKeepsItsBoxHoweverItCloses)
{
    CPostingInfoState state;
    state.files = "Compta 2024.cre";
    CPostingInfoDlg dialog(state);
    dialog.show();
    Shot(dialog, Name("dalvo-187"));
    EXPECT_EQ(platformui::FromQt(Control<QLabel>(dialog, CPostingInfoState::kText)->text()), state.Text());
    Control<QCheckBox>(dialog, CPostingInfoState::kNoMore)->setChecked(true);
    dialog.reject();
    EXPECT_TRUE(state.noMore);
}

TEST_P(PostingWindowsTest, WarningsShowTheirTextOrTheEngines)
{
    CWarningState earlier;
    CWarningDlg taken(earlier, CWarningState::kEarlierTemplate);
    taken.show();
    Shot(taken, Name("dalvo-184"));
    EXPECT_EQ(taken.objectName(), "184");
    EXPECT_FALSE(Control<QPushButton>(taken, platform::kCancel)->isVisible());
    Control<QPushButton>(taken, platform::kOk)->click();
    EXPECT_EQ(taken.result(), QDialog::Accepted);

    CWarningState control;
    control.message = CDalvoContext::Get().String(2015);
    CWarningDlg told(control, CWarningState::kEarlierTemplate);
    EXPECT_EQ(platformui::FromQt(Control<QLabel>(told, CWarningState::kText)->text()), control.message);

    CWarningState undone;
    CWarningDlg reinstated(undone, CWarningState::kUndoneTemplate);
    reinstated.show();
    Shot(reinstated, Name("dalvo-189"));
    EXPECT_EQ(reinstated.objectName(), "189");
    EXPECT_NE(Control<QLabel>(reinstated, CWarningState::kText)->text(),
              Control<QLabel>(taken, CWarningState::kText)->text());
}

TEST_P(PostingWindowsTest, AccountingFileIsPickedAndConfirmed)
{
    const std::string folder = norvale::testing::TestRoot();
    norvale::testing::WriteFileBytes(folder + "/Compta 2024.crp",
                                     "DATEBEG=01.01.2024\r\nDATEEND=31.12.2024\r\n");
    CComptaFileState state;
    state.entryDate = D(31, 1, 2024);
    CComptaFileDlg dialog(state);
    dialog.show();
    Shot(dialog, Name("dalvo-174"));
    const QString text = Control<QLabel>(dialog, CComptaFileState::kText)->text();
    EXPECT_NE(text.indexOf("31.01.2024"), -1);
    EXPECT_TRUE(text.startsWith(GetParam() == 'D' ? "Hiermit beginnt die Verbuchung."
                                                  : QString::fromUtf8("Cette opération débute")))
        << text.toStdString();
    EXPECT_FALSE(Control<QLineEdit>(dialog, CComptaFileState::kFrom)->isReadOnly());
    EXPECT_FALSE(Control<QPushButton>(dialog, CComptaFileState::kContinue)->isVisible());
    EXPECT_FALSE(Control<QCheckBox>(dialog, CComptaFileState::kProvisional)->isVisible());

    norvale::testing::TestUi().ExpectFileChoice(std::nullopt);
    Control<QPushButton>(dialog, CComptaFileState::kBrowse)->click();
    EXPECT_TRUE(dialog.isVisible());
    norvale::testing::TestUi().ExpectFileChoice(folder + "/Compta 2024.cre");
    Control<QPushButton>(dialog, CComptaFileState::kBrowse)->click();
    EXPECT_TRUE(norvale::testing::TestUi().Verify());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(state.file, folder + "/Compta 2024.cre");
    EXPECT_EQ(Control<QLineEdit>(dialog, CComptaFileState::kTo)->text(), "31.12.2024");
    EXPECT_EQ(state.to, D(31, 12, 2024));
}

TEST_P(PostingWindowsTest, AccountingFileMissingOffersToContinue)
{
    CComptaFileState state;
    state.message = CDalvoContext::Get().String(2009);
    state.offerContinue = true;
    state.file = "/nulle/part/Compta 2024.cre";
    state.from = D(1, 1, 2024);
    state.to = D(31, 12, 2024);
    CComptaFileDlg dialog(state);
    dialog.show();
    Shot(dialog, Name("dalvo-174-missing"));
    Control<QPushButton>(dialog, CComptaFileState::kContinue)->click();
    EXPECT_TRUE(state.continueMissing);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Languages, PostingWindowsTest, ::testing::Values('F', 'D'));

}  // namespace
