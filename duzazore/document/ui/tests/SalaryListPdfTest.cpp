// The model's salary list printed to a PDF for a range of months, read back
// with the PDF tools.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/document/ui/tests/PdfPrint.h"

namespace {

class SalaryListPdfTest : public ModelSlipTest {
protected:
    int ListSlot() const
    {
        for (int slot = 0; slot < CDuzazoreDoc::kPresentationSlots; ++slot) {
            const CGraList* list = doc->GetPresentation(slot);
            if (list != nullptr && list->GetKind() == CGraList::kEmployeeList)
                return slot;
        }
        return -1;
    }
    // The list of every employee for each month from first to last period,
    // then summed over them, to a PDF; the page count.
    int PrintList(const QString& pdf, int first, int last)
    {
        CPrintChoice choice;
        choice.slot = ListSlot();
        choice.firstPeriod = first;
        choice.lastPeriod = last;
        choice.eachMonth = true;
        return PrintToPdf(*doc, choice, pdf);
    }
    // The text of page n (from 1).
    static QString PageText(const QString& pdf, int n)
    {
        return RunProgram("pdftotext",
                          {"-layout", "-f", QString::number(n), "-l", QString::number(n), pdf, "-"});
    }
};

TEST_F(SalaryListPdfTest, YearListHasTitlesAndPeriodOnEveryPageAndEndsWithTheYearsTotals)
{
    // A second employee, and every month of the year computed.
    CValueSet* second = docbuild::AddEmployee(*doc, 2, "Bovet", "Marc");
    const CRubrique* salary = doc->GetRubriqueTable()->FindById("SALMENSD");
    second->SetValue(Fract64(4000), rub::MakeFieldId(salary->GetNumero(), rub::kValeur), -1, 0);
    for (int i = 0; i < doc->GetEmployeeCount(); ++i)
        for (int period = 0; period < 12; ++period)
            doc->GetEmployee(i)->Calculate(period,
                                           rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase,
                                           CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("list.pdf");
    const int pages = PrintList(pdf, 0, 11);
    ASSERT_EQ(pages, 13);
    for (int n = 1; n <= pages; ++n) {
        SCOPED_TRACE(n);
        const QString text = PageText(pdf, n);
        for (const char* expected :
             {"Liste des salaires", "brut", "Salaire net", "Montant à", "MULLER", "BOVET", "2025"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected), Qt::CaseInsensitive))
                << expected << "\n"
                << text.toStdString();
    }
    EXPECT_TRUE(PageText(pdf, 1).contains("janvier 2025")) << PageText(pdf, 1).toStdString();
    EXPECT_TRUE(PageText(pdf, 12).contains(QString::fromUtf8("décembre 2025")));
    // The last page sums the year: 12 x 6,000.00 = 72,000.00 for her, 12 x
    // 4,000.00 = 48,000.00 for him, 120,000.00 for the company.
    const QString year = PageText(pdf, 13);
    for (const char* expected : {"janvier - décembre 2025", "72'000.00", "48'000.00", "Total 120'000.00"})
        EXPECT_TRUE(year.simplified().contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                             << year.toStdString();

    // Landscape: the last columns above are on the page.
    RunProgram("pdftoppm", {"-png", "-r", "40", "-f", "1", "-l", "1", pdf, folder.filePath("first")});
    RunProgram("pdftoppm", {"-png", "-r", "40", "-f", "13", "-l", "13", pdf, folder.filePath("last")});
    const QImage first(folder.filePath("first-01.png"));
    ASSERT_FALSE(first.isNull());
    EXPECT_NEAR(double(first.width()) / first.height(), 297.0 / 210.0, 0.01);
    if (const char* keep = std::getenv("NORVALE_SHOTS")) {
        QFile::copy(pdf, QString(keep) + "/salary-list.pdf");
        first.save(QString(keep) + "/salary-list-first.png");
        QImage(folder.filePath("last-13.png")).save(QString(keep) + "/salary-list-last.png");
    }
}

}  // namespace
