// The withholding tax on the printed pay slip, read back from a PDF in
// French and German: like every other deduction, its line shows the salary
// taxed under the base, the rate applied under the rate and the tax under
// the amount, for a fixed rate and for a rate of the canton's table, and the
// amount paid is what is left.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include "duzazore/document/CImpotTable.h"
#include "duzazore/document/CImpotTableSlots.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/document/ui/tests/PdfPrint.h"

namespace {

class WithholdingTaxSlipPdfTest : public ModelSlipTest {
protected:
    rub::FieldId WhtField(const char* ident) const
    {
        return rub::MakeFieldId(doc->GetRubriqueTable()->FindById(ident)->GetNumero(), rub::kValeur);
    }
    void Recompute()
    {
        CValueSet& employee = *doc->GetEmployee(0);
        employee.InvalidatePeriod(0, 0, false);
        ASSERT_EQ(employee.Calculate(0, rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase,
                                     CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
                  1);
    }
    // The period's slip (January's), or the presentation of the slot,
    // printed in the language, as text.
    QString Slip(int language, int period = 0, int slot = -1)
    {
        QTemporaryDir folder;
        CPrintChoice choice;
        choice.slot = slot < 0 ? PaySlipSlot() : slot;
        choice.language = language;
        choice.firstPeriod = choice.lastPeriod = period;
        const QString pdf = folder.filePath("slip.pdf");
        EXPECT_EQ(PrintToPdf(*doc, choice, pdf), 1);
        if (const char* keep = std::getenv("NORVALE_SHOTS"))
            QFile::copy(pdf, QString("%1/tax-slip-%2-%3.pdf").arg(keep).arg(++m_printed).arg(language));
        return RunProgram("pdftotext", {"-layout", pdf, "-"});
    }
    // The words of the printed line that begins with the name, after it.
    static QStringList After(const QString& slip, const char* name)
    {
        const QString line = PrintedLine(slip, name);
        EXPECT_FALSE(line.isEmpty()) << name << "\n" << slip.toStdString();
        return line.mid(qsizetype(QString::fromUtf8(name).size())).split(' ', Qt::SkipEmptyParts);
    }

    int m_printed = 0;
};

// Anne Muller's 6,000.00 of January, taxed at source; net 6,000.00 - AVS
// 318.00 - AC 66.00 - the tax.
TEST_F(WithholdingTaxSlipPdfTest, TaxLineShowsTheSalaryTaxedTheRateAndTheTax)
{
    CImpotTableSlots& tables = doc->GetTaxTables();
    const int slot = tables.FindOrCreateImpotTable("GE2025-A0N");
    CImpotTable* table = tables.GetTable(slot);
    ASSERT_NE(table, nullptr);
    const int64_t bounds[] = {60000, 84000, 999999};  // yearly incomes
    const int64_t rates[] = {500, 850, 1200};         // 5 %, 8.5 %, 12 % of the whole salary
    for (int row = 0; row < 3; ++row) {
        table->SetBound(row, Fract64(bounds[row]), false);
        table->SetRate(row, Fract64(rates[row], 2), false);
    }
    const struct {
        const char* how;
        Fract64 fixedRate;  // NaN: none typed
        Fract64 table;      // NaN: "<taux fixe>"
        QStringList line;   // base, rate, amount
        const char* net;
    } cases[] = {
        // 6,000.00 x 8 % = 480.00; net 5,136.00.
        {"fixed rate", Fract64(8), Fract64::NaN(), {"6'000.00", "8.00", "%", "480.00"}, "5'136.00"},
        // 6,000.00, 72,000 a year, falls in the bracket up to 84,000: 8.5 % =
        // 510.00; net 5,106.00. A fixed rate typed too is left aside by the
        // table.
        {"table", Fract64(8), Fract64(slot), {"6'000.00", "8.50", "%", "510.00"}, "5'106.00"},
    };
    const struct {
        int language;
        const char* tax;
        const char* paid;
    } languages[] = {{0, "Impôt à la source", "Montant à payer"}, {1, "Quellensteuer", "Auszahlungsbetrag"}};
    CValueSet& employee = *doc->GetEmployee(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        employee.SetValue(c.fixedRate, WhtField("TAUXFIXE"), -1, 0);
        employee.SetValue(c.table, WhtField("33FKL1EN"), -1, 0);
        Recompute();
        for (const auto& l : languages) {
            SCOPED_TRACE(l.tax);
            const QString slip = Slip(l.language);
            EXPECT_EQ(After(slip, l.tax), c.line);
            EXPECT_EQ(After(slip, l.paid), QStringList{c.net});
        }
    }
}

// Anne Muller on a canton's annual model that settles the year in its last
// salary: January to November, 6,000.00 a month, 72,000.00 a year in the
// bracket up to 84,000 at 8.5 %, 510.00 (5,610.00). December adds a bonus
// of 30,000.00 as it is, 102,000.00 at 12 %: the month's tax line shows
// 36,000.00 x 12 % = 4,320.00, and the year's correction its own line, the
// year 102,000.00 x 12 % = 12,240.00 less 5,610.00 and 4,320.00: 2,310.00.
// Paid 36,000.00 - AVS 1,908.00 - AC 396.00 - 4,320.00 - 2,310.00 =
// 27,066.00. January's slip has no correction line; the list of
// December's salaries shows it in its own column.
TEST_F(WithholdingTaxSlipPdfTest, YearsCorrectionHasALineOfItsOwn)
{
    CImpotTableSlots& tables = doc->GetTaxTables();
    const int slot = tables.FindOrCreateImpotTable("VD2025-A0N");
    CImpotTable* table = tables.GetTable(slot);
    ASSERT_NE(table, nullptr);
    table->SetOptions(CImpotTable::kAtYearEnd);
    const int64_t bounds[] = {60000, 84000, 999999};
    const int64_t rates[] = {500, 850, 1200};
    for (int row = 0; row < 3; ++row) {
        table->SetBound(row, Fract64(bounds[row]), false);
        table->SetRate(row, Fract64(rates[row], 2), false);
    }
    CValueSet& employee = *doc->GetEmployee(0);
    employee.SetValue(Fract64(slot), WhtField("33FKL1EN"), -1, 0);
    employee.SetValue(Fract64(30000), WhtField("GRATIFIC"), 11, 0);
    Recompute();
    EXPECT_TRUE(PrintedLine(Slip(0), "Correction de l'année").isEmpty());
    for (int period = 1; period <= 11; ++period) {
        employee.MarkSalary(period);
        ASSERT_EQ(employee.Calculate(period, rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase,
                                     CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
                  1);
    }
    const struct {
        int language;
        const char* tax;
        const char* correction;
        const char* paid;
    } languages[] = {{0, "Impôt à la source", "Correction de l'année", "Montant à payer"},
                     {1, "Quellensteuer", "Jahreskorrektur", "Auszahlungsbetrag"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.tax);
        const QString slip = Slip(l.language, 11);
        EXPECT_EQ(After(slip, l.tax), (QStringList{"36'000.00", "12.00", "%", "4'320.00"}));
        EXPECT_EQ(After(slip, l.correction), QStringList{"2'310.00"});
        EXPECT_EQ(After(slip, l.paid), QStringList{"27'066.00"});
    }
    // The list of December's salaries has the correction in a column of its
    // own, after the tax: gross, AVS and AC salaries, AVS, AC, AANP, LPP, its
    // settlement, the tax, the correction, the other deductions, their total
    // 1,908.00 + 396.00 + 4,320.00 + 2,310.00 = 8,934.00, net and paid.
    const QString list = Slip(0, 11, Slot("LISTESAL"));
    EXPECT_TRUE(list.contains(QString::fromUtf8("Correction"))) << list.toStdString();
    EXPECT_EQ(After(list, "Muller Anne"),
              (QStringList{"36'000.00", "36'000.00", "36'000.00", "1'908.00", "396.00", "0.00", "0.00",
                           "0.00", "4'320.00", "2'310.00", "0.00", "8'934.00", "27'066.00", "27'066.00"}));
}

}  // namespace
