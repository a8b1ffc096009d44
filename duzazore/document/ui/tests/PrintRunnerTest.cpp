// The print, print-as-before and preview commands of a document window,
// offscreen: the printer asked once, the preview's pages, no overlapping jobs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>

#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/CPrintRunner.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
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

}  // namespace
