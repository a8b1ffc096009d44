// The model's pay slip printed to a PDF for an employee of a document made
// from the built model, read back with the PDF tools.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/document/ui/tests/PdfPrint.h"

namespace {

class PaySlipPdfTest : public ModelSlipTest {
protected:
    // Prints the January slip of the first employee to a PDF in folder.
    QString PrintSlip(const QTemporaryDir& folder)
    {
        CPrintChoice choice;
        choice.slot = PaySlipSlot();
        choice.forWhom = CPrintChoice::kOneEmployee;
        choice.employee = 0;
        const QString pdf = folder.filePath("slip.pdf");
        EXPECT_EQ(PrintToPdf(*doc, choice, pdf), 1);
        return pdf;
    }
    // The slip's line that names the item.
    static QString LineOf(const QString& text, const char* name)
    {
        for (const QString& line : text.split('\n'))
            if (line.contains(QString::fromUtf8(name)))
                return line.simplified();
        return {};
    }
};

TEST_F(PaySlipPdfTest, JanuarySlipOfTheModel)
{
    QTemporaryDir folder;
    const QString pdf = PrintSlip(folder);

    const QString text = RunProgram("pdftotext", {"-layout", pdf, "-"});
    // Gross 6,000.00; AVS/AI/APG 5.3 % = 318.00; AC 1.1 % = 66.00; no
    // pension fund; net 6,000.00 - 318.00 - 66.00 = 5,616.00.
    for (const char* expected :
         {"Fiche de salaire", "MULLER Anne", "janvier 2025", "6'000.00", "318.00", "66.00", "5'616.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Items without a value have no row, and the rows below them move up:
    // the seven rows with a value follow one another.
    for (const char* absent : {"Salaire horaire", "Heures supplémentaires", "Avance sur salaire", "LPP"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent << "\n" << text.toStdString();
    const qsizetype top = text.indexOf("Salaire mensuel");
    const qsizetype bottom = text.indexOf(QString::fromUtf8("Montant à payer"));
    ASSERT_TRUE(top >= 0 && bottom > top) << text.toStdString();
    EXPECT_LE(text.mid(top, bottom - top).count('\n'), 2 * 6) << text.toStdString();

    RunProgram("pdftoppm", {"-png", "-r", "40", pdf, folder.filePath("page")});
    const QImage page(folder.filePath("page-1.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(QFile::exists(folder.filePath("page-2.png")));
    EXPECT_NEAR(double(page.width()) / page.height(), 210.0 / 297.0, 0.01);
    if (const char* keep = std::getenv("NORVALE_SHOTS")) {
        QFile::copy(pdf, QString(keep) + "/payslip.pdf");
        page.save(QString(keep) + "/payslip.png");
    }
}

// Each line's base times its rate gives its amount: the overtime rate holds
// the 25 % supplement, the holiday pay shows the hourly salary and its rate.
class HourlySlipTest : public PaySlipPdfTest {
protected:
    void EnterMore(CValueSet& employee) override
    {
        Enter(employee, "TAUXHORD", rub::kValeur, Fract64(2850, 2), -1);
        Enter(employee, "TXVACANC", rub::kValeur, Fract64(1064, 2), -1);
        Enter(employee, "SALHORAI", rub::kQuantite, Fract64(100), 0);
        Enter(employee, "HEURSUPP", rub::kQuantite, Fract64(5), 0);
    }
    void Enter(CValueSet& employee, const char* ident, int field, const Fract64& value, int period)
    {
        const CRubrique* item = doc->GetRubriqueTable()->FindById(ident);
        ASSERT_NE(item, nullptr) << ident;
        employee.SetValue(value, rub::MakeFieldId(item->GetNumero(), field), period, 0);
    }
};

TEST_F(HourlySlipTest, LinesMultiply)
{
    QTemporaryDir folder;
    const QString text = RunProgram("pdftotext", {"-layout", PrintSlip(folder), "-"});
    // 28.50 x 1.25 = 35.625, 35.63 an hour; 5 x 35.63 = 178.15.
    EXPECT_EQ(LineOf(text, "Heures supplémentaires").toStdString(),
              "Heures supplémentaires 5.00 35.63 178.15")
        << text.toStdString();
    // 100 x 28.50 = 2'850.00; 10.64 % of it = 303.24.
    EXPECT_EQ(LineOf(text, "Indemnité de vacances").toStdString(),
              "Indemnité de vacances 2'850.00 10.64 % 303.24")
        << text.toStdString();
}

}  // namespace
