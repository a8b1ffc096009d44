// A year in 13 periods printed to a PDF: the 13th period pays the 13th
// salary and has no days of its own (it starts on 1 January of the next
// year, after the year it closes). Its slip and its list name it as the
// period table does, "13ème mois 2025", and date it in 2025, the year it
// pays: 01.01.2025 - 31.12.2025. December keeps its month's name and days.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>
#include <vector>

#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/document/ui/tests/PdfPrint.h"

namespace {

constexpr int kYearsDecember = 11;
constexpr int kThirteenthPeriod = 12;

class ThirteenthPeriodPdfTest : public ModelSlipTest {
protected:
    void EnterMore(CValueSet& employee) override
    {
        // The 13th salary paid in the 13th period.
        const CRubrique* period = doc->GetRubriqueTable()->FindById("OZA6NX6H");
        ASSERT_NE(period, nullptr);
        employee.SetValue(Fract64(13), rub::MakeFieldId(period->GetNumero(), rub::kValeur), -1, 0);
    }
    void SetUp() override
    {
        ModelSlipTest::SetUp();
        int32_t newYear = 0;
        ASSERT_EQ(DateToDayNumber(2025, 1, 1, newYear), 0);
        ASSERT_TRUE(doc->GetPeriods().ResetPeriods(CPeriodTable::kThirteenMonths, newYear));
        for (int period = 1; period <= kThirteenthPeriod; ++period)
            ASSERT_EQ(doc->MakeMonthSalaries(period, -1, 0), 1) << period;
    }
    // The text of the presentation printed for the periods.
    QString Print(const char* ident, int first, int last)
    {
        CPrintChoice choice;
        choice.slot = Slot(ident);
        EXPECT_GE(choice.slot, 0) << ident;
        // A slip for her, a list of every employee.
        const bool slip = std::string(ident) == "FICHESAL";
        choice.forWhom = slip ? CPrintChoice::kOneEmployee : 0;
        choice.employee = slip ? 0 : -1;
        choice.firstPeriod = first;
        choice.lastPeriod = last;
        const QString pdf = m_folder.filePath(QString("%1-%2-%3.pdf").arg(ident).arg(first).arg(last));
        EXPECT_GE(PrintToPdf(*doc, choice, pdf), 1);
        if (const char* keep = std::getenv("NORVALE_SHOTS"))
            QFile::copy(pdf, QString("%1/thirteenth-%2-%3-%4.pdf").arg(keep).arg(ident).arg(first).arg(last));
        return RunProgram("pdftotext", {"-layout", pdf, "-"}).simplified();
    }

    QTemporaryDir m_folder;
};

TEST_F(ThirteenthPeriodPdfTest, SlipAndListNameTheThirteenthPeriodAndDateItInItsYear)
{
    struct Case {
        const char* what;
        const char* ident;
        int first;
        int last;
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {"the 13th's slip",
         "FICHESAL",
         kThirteenthPeriod,
         kThirteenthPeriod,
         {"13ème mois 2025", "01.01.2025 - 31.12.2025"}},
        {"December's slip",
         "FICHESAL",
         kYearsDecember,
         kYearsDecember,
         {"décembre 2025", "01.12.2025 - 31.12.2025"}},
        {"the 13th's list", "LISTESAL", kThirteenthPeriod, kThirteenthPeriod, {"13ème mois 2025"}},
        {"the year's list", "LISTESAL", 0, kThirteenthPeriod, {"janvier - 13ème mois 2025"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = Print(c.ident, c.first, c.last);
        for (const char* shown : c.shown)
            EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
        for (const char* next : {"janvier 2026", "01.01.2026"})
            EXPECT_FALSE(text.contains(next)) << next << "\n" << text.toStdString();
    }
}

}  // namespace
