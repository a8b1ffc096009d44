// The print, print-as-before and preview commands of a document window,
// offscreen: the printer asked once, the preview's pages, no overlapping jobs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/CPrintRunner.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/layout/CGraObject.h"
#include "platform/Cp1252.h"
#include "platformui/QtUi.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

class PrintRunnerTest : public ModelSlipTest {
protected:
    void SetUp() override
    {
        ModelSlipTest::SetUp();
        doc->SetPrintPresentation(PaySlipSlot());
        view = std::make_unique<CPrintView>(*doc);
        runner = new CPrintRunner(*view, &window);
        // The printer dialog's answer: a PDF in the test's folder.
        runner->askPrinter = [this](QPrinter& printer) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(folder.filePath("job.pdf"));
            return true;
        };
    }

    QTemporaryDir folder;
    QWidget window;
    std::unique_ptr<CPrintView> view;
    CPrintRunner* runner = nullptr;
    int asked = 0;
};

TEST_F(PrintRunnerTest, PrintAsksThePrinterAndPrintingAsBeforeDoesNot)
{
    // Before any job, printing as before does nothing.
    runner->Print(true);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFile::exists(folder.filePath("job.pdf")));

    TestUi().ExpectDialog(CChoixImpressionState::kTemplate, platform::kOk);
    runner->Print(false);
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(QFile::exists(folder.filePath("job.pdf")));
    // The job lets go once the event loop runs again.
    EXPECT_TRUE(view->IsBusy());
    QApplication::processEvents();
    EXPECT_FALSE(view->IsBusy());
    ASSERT_TRUE(QFile::remove(folder.filePath("job.pdf")));

    runner->Print(true);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFile::exists(folder.filePath("job.pdf")));
    QApplication::processEvents();
    EXPECT_FALSE(view->IsBusy());
}

TEST_F(PrintRunnerTest, CancellingThePrintChoiceStartsNoJob)
{
    TestUi().ExpectDialog(CChoixImpressionState::kTemplate, platform::kCancel);
    runner->Print(false);
    TestUi().ExpectDialog(CChoixImpressionState::kTemplate, platform::kCancel);
    EXPECT_EQ(runner->Preview(), nullptr);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(view->IsBusy());
    EXPECT_FALSE(QFile::exists(folder.filePath("job.pdf")));
}

TEST_F(PrintRunnerTest, PreviewShowsThePagesUntilItCloses)
{
    TestUi().ExpectDialog(CChoixImpressionState::kTemplate, platform::kOk);
    QPrintPreviewDialog* preview = runner->Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(view->IsBusy());
    EXPECT_TRUE(view->IsPreview());
    preview->resize(700, 900);
    QApplication::processEvents();
    // A print command during the preview does nothing.
    runner->Print(false);
    EXPECT_EQ(asked, 0);
    const QImage shot = preview->grab().toImage();
    if (const char* folderName = std::getenv("NORVALE_SHOTS"))
        shot.save(QString(folderName) + "/preview-57609.png");
    EXPECT_TRUE(runner->ClosePreview());
    QApplication::processEvents();
    EXPECT_FALSE(view->IsBusy());
    EXPECT_FALSE(runner->ClosePreview());
}

// The program's own windows and boxes, with the print choice answered:
// every employee, for the month chosen before.
class AllEmployeesChosenUi : public platformui::QtUi {
public:
    int RunDialog(int templateId, platform::DialogState& state) override
    {
        if (templateId != CChoixImpressionState::kTemplate)
            return QtUi::RunDialog(templateId, state);
        auto& choice = dynamic_cast<CChoixImpressionState&>(state);
        choice.ChooseForWhom(1);
        return choice.Accept() ? platform::kOk : platform::kCancel;
    }
};

// A slip of one page per employee, showing the employee's name.
int AddOnePageSlip(CDuzazoreDoc& doc)
{
    int slot = 0;
    while (doc.GetPresentation(slot) != nullptr)
        ++slot;
    auto list = std::make_unique<CGraList>();
    list->SetIdent("FICHE001");
    list->SetKindAndPeriod(CGraList::kEachEmployee, CGraList::kMonth);
    list->SetForPrinter(true);
    list->SetFlags(list->GetFlags() | CGraList::kAllEmployees);
    CGraList* raw = list.get();
    doc.SetPresentation(slot, std::move(list));
    CGraObject* name = raw->AddObject(std::make_unique<CGraObject>());
    name->SetKind(CGraObject::kAlpha);
    const int32_t top = raw->GetBand(1) + CGraList::kSeparatorHeight;
    name->SetPoints({100, top}, {480, top + 30});
    name->SetReference("NOMEMPLO1");
    doc.SetPrintPresentation(slot);
    return slot;
}

// A job past the page limit asks whether to print what was prepared. The
// wait has closed by then: the question is the window in front, with the
// focus, and Enter answers it; the job then goes on to the printer.
TEST_F(PrintRunnerTest, QuestionPastThePageLimitIsInFrontWithTheFocus)
{
    AddOnePageSlip(*doc);
    // Paid in January (the salary's period start is what a slip needs).
    for (int number = 2; number <= CPrintLayout::kMaxPages + 1; ++number) {
        CValueSet* employee = docbuild::AddEmployee(*doc, number, "Employe", std::to_string(number));
        employee->MarkSalary(0);
        employee->SetValue(Fract64(doc->GetPeriodFirstDay(0)), rub::SpecialFieldId(rub::kSpecialPeriodStart),
                           0, 0);
    }
    doc->LinkEmployeesToGroups();
    AllEmployeesChosenUi windows;
    const platform::UiScope scope(windows);
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    runner->progressAfterMs = 0;
    int32_t pages = 0;
    runner->askPrinter = [&](QPrinter&) {
        ++asked;
        pages = view->GetPageCount();
        return false;
    };
    QString question;
    // The question runs its own event loop; the wait's steps run others before it.
    QTimer answer;
    answer.setInterval(10);
    constexpr int kMaxWaits = 200;
    int waits = 0;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // Shown, the question is given the focus as its window is activated.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || (QApplication::activeWindow() != box && ++waits < kMaxWaits))
            return;
        answer.stop();
        question = box->text();
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->objectName() == "PrintProgress" && top->isVisible())
                << "the wait is still shown";
        EXPECT_EQ(QApplication::activeWindow(), box);
        EXPECT_TRUE(box->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        if (box->isVisible()) {
            ADD_FAILURE() << "Enter did not reach the question";
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();
    runner->Print(false);
    EXPECT_NE(question.indexOf(QString::fromUtf8("L'impression dépasse la limite")), -1)
        << question.toStdString();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(pages, CPrintLayout::kMaxPages);
    QApplication::processEvents();
    EXPECT_FALSE(view->IsBusy());
}

}  // namespace
