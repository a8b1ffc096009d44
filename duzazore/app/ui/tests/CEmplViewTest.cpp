// The employee list of a presentation window: it shows the document's
// current employee, fills again when employees are added, and its width is
// kept in the presentation only while the presentation shows its values.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QSplitter>

#include "duzazore/app/CPresDesigner.h"
#include "duzazore/app/CScreenFontState.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CEmplView.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/CPresFrame.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "duzazore/layout/CGraList.h"
#include "testsupport/TestUi.h"

namespace {

class CEmplViewTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        docbuild::AddSpecialItems(doc);
        docbuild::AddEmployee(doc, 1, "Muller", "Anne");
        docbuild::AddEmployee(doc, 2, "Rochat", "Paul");
        auto list = std::make_unique<CGraList>();
        list->SetKindAndPeriod(CGraList::kEachEmployee, CGraList::kMonth);
        list->SetListWidth(120);
        doc.SetPresentation(0, std::move(list));
        doc.SetCurrentEmployeePeriod(1, 0);

        table = new CDuzazoreFrame(doc);
        main.AddDocumentWindow(table);
        frame = new CPresFrame(doc, *table, main, clipboard);
        main.AddPresentationWindow(frame, false);
        frame->Designer().ShowSlot(0);
        main.resize(900, 600);
        main.show();
    }
    void TearDown() override
    {
        delete frame->parentWidget();
        delete table->parentWidget();
        PayrollStateTest::TearDown();
    }

    QListWidget& List() { return *frame->GetEmplView()->List(); }
    int PaneWidth() { return frame->findChild<QSplitter*>()->sizes().value(0); }

    CDuzazoreDoc doc;
    CMainFrame main;
    std::unique_ptr<CGraList> clipboard;
    CDuzazoreFrame* table = nullptr;
    CPresFrame* frame = nullptr;
};

TEST_F(CEmplViewTest, ShowsTheDocumentsCurrentEmployeeAndItsOwnRowsKeepIt)
{
    EXPECT_EQ(List().count(), 4) << "two employees, TOTAL and the salary count";
    EXPECT_EQ(List().currentRow(), 1);
    EXPECT_EQ(List().font().pixelSize(), std::abs(doc.GetScreenFont().height));

    // Chosen in the document window: the presentation's list follows.
    table->GetEmployesView()->List()->setCurrentRow(0);
    EXPECT_EQ(doc.GetCurrentEmployee(), 0);
    EXPECT_EQ(List().currentRow(), 0);

    // Chosen here: the document follows; the TOTAL row keeps the employee.
    List().setCurrentRow(1);
    EXPECT_EQ(doc.GetCurrentEmployee(), 1);
    List().setCurrentRow(2);
    EXPECT_EQ(List().currentRow(), 1);
    EXPECT_EQ(doc.GetCurrentEmployee(), 1);

    // A new employee fills the list again.
    docbuild::AddEmployee(doc, 3, "Zbinden", "Eva");
    doc.NotifyDataChanged();
    EXPECT_EQ(List().count(), 5);
    EXPECT_EQ(List().currentRow(), 1);

    // A screen font chosen in the document window: the list here takes it.
    norvale::testing::TestUi().ExpectDialog(
        CScreenFontState::kTemplate, platform::kOk,
        [](platform::DialogState& s) { static_cast<CScreenFontState&>(s).m_font.height = -21; });
    table->OnCommand(32791);
    EXPECT_EQ(List().font().pixelSize(), 21);
    EXPECT_EQ(List().sizeHintForRow(0), 25) << "rows 4 higher than the font";
}

TEST_F(CEmplViewTest, ThePanesWidthIsThePresentationsWhileItShowsItsValues)
{
    CGraList& pres = *frame->Designer().GetPresentation();
    EXPECT_EQ(PaneWidth(), 120) << "the presentation's width";
    main.resize(1000, 650);
    EXPECT_EQ(PaneWidth(), 120) << "a wider window widens the view only";
    EXPECT_EQ(pres.GetListWidth(), 120);

    frame->findChild<QSplitter*>()->setSizes({180, 500});
    EXPECT_EQ(pres.GetListWidth(), 180);

    frame->Designer().ToggleDrawMode();
    EXPECT_EQ(PaneWidth(), 0) << "drawing hides the list";
    CGraList& drawn = *frame->Designer().GetPresentation();
    EXPECT_EQ(drawn.GetListWidth(), 180);
    frame->Designer().ToggleDrawMode();
    EXPECT_EQ(PaneWidth(), 180);
}

}  // namespace
