// The language of a printed pay slip, read back from a PDF: whatever the
// program's language, every text of one slip (its heading, the month, the
// items and their notes) is in the language the slip prints in: the one
// chosen in the print dialog, else the employee's own, else the program's.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/document/ui/tests/PdfPrint.h"

namespace {

// The texts a slip shows in one language.
struct SlipTexts {
    const char* heading;
    const char* month;
    const char* gross;
    const char* note;
};
const SlipTexts kFrenchSlip{"Fiche de salaire", "février 2025", "Salaire brut", "rattrapage salaire minime"};
const SlipTexts kGermanSlip{"Lohnabrechnung", "Februar 2025", "Bruttolohn", "Nachholung geringfügiger Lohn"};

// A coach born in 1990, paid 50.00 an hour: 4 hours in January (200.00, a
// small salary under the year's limit of 2,500.00, no AVS) and 60 hours in
// February (3,000.00). February's year of 3,200.00 passes the limit: the AVS
// and AC bases take January back, 3,200.00 above the gross of 3,000.00, and
// both lines say why: AVS/AI/APG 5.3 % = 169.60, AC 1.1 % = 35.20, net
// 3,000.00 - 204.80 = 2,795.20.
class SlipLanguagePdfTest : public ModelSlipTest {
protected:
    void EnterMore(CValueSet& employee) override
    {
        employee.SetValue(Fract64::NaN(), Field("SALMENSD"), -1, 0);
        employee.SetValue(Fract64(50), Field("TAUXHORD"), -1, 0);
        int32_t birth = 0;
        ASSERT_EQ(DateToDayNumber(1990, 3, 1, birth), 0);
        employee.SetValue(Fract64(birth), Field("NAISSANC"), -1, 0);
        employee.SetValue(Fract64(4), Field("SALHORAI", rub::kQuantite), 0, 0);
        employee.MarkSalary(0);
    }
    void SetUp() override
    {
        ModelSlipTest::SetUp();
        // February's hours come once January is paid: typed before, they
        // would be foreseen in January's year.
        doc->GetEmployee(0)->SetValue(Fract64(60), Field("SALHORAI", rub::kQuantite), 1, 0);
        doc->GetEmployee(0)->MarkSalary(1);
        ASSERT_EQ(
            doc->GetEmployee(0)->Calculate(1, rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase,
                                           CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
            1);
        doc->SetCurrentEmployeePeriod(0, 1);
        ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    }
    rub::FieldId Field(const char* ident, int k = rub::kValeur) const
    {
        return rub::MakeFieldId(doc->GetRubriqueTable()->FindById(ident)->GetNumero(), k);
    }
    // The text of February's printed presentation in the language chosen
    // (-1: automatic).
    QString Print(const char* ident, int language)
    {
        CPrintChoice choice;
        choice.slot = Slot(ident);
        EXPECT_GE(choice.slot, 0) << ident;
        choice.forWhom = CPrintChoice::kOneEmployee;
        choice.employee = 0;
        choice.firstPeriod = choice.lastPeriod = 1;
        choice.language = language;
        const QString pdf = m_folder.filePath(QString("print-%1.pdf").arg(++m_printed));
        EXPECT_EQ(PrintToPdf(*doc, choice, pdf), 1);
        if (const char* keep = std::getenv("NORVALE_SHOTS"))
            QFile::copy(pdf, QString("%1/slip-language-%2-%3.pdf").arg(keep).arg(ident).arg(m_printed));
        return RunProgram("pdftotext", {"-layout", pdf, "-"});
    }

    QTemporaryDir m_folder;
    int m_printed = 0;
};

TEST_F(SlipLanguagePdfTest, EveryTextOfTheSlipIsInTheLanguageItPrintsIn)
{
    for (int program : {0, 1}) {
        ASSERT_TRUE(LangPop(program));
        for (int employee : {-1, 0, 1}) {
            doc->GetEmployee(0)->SetValue(employee < 0 ? Fract64::NaN() : Fract64(employee),
                                          Field("LANGUEEM"), -1, 0);
            for (int chosen : {-1, 0, 1}) {
                SCOPED_TRACE(testing::Message()
                             << "program " << program << ", employee " << employee << ", chosen " << chosen);
                const int language = chosen >= 0 ? chosen : employee >= 0 ? employee : program;
                const SlipTexts& in = language == 1 ? kGermanSlip : kFrenchSlip;
                const SlipTexts& other = language == 1 ? kFrenchSlip : kGermanSlip;
                const QString slip = Print("FICHESAL", chosen);
                for (const char* text : {in.heading, in.month, in.gross})
                    EXPECT_TRUE(slip.contains(QString::fromUtf8(text))) << text << "\n" << slip.toStdString();
                for (const char* text : {other.heading, other.month, other.gross, other.note})
                    EXPECT_FALSE(slip.contains(QString::fromUtf8(text))) << text << "\n"
                                                                         << slip.toStdString();
                // Beside the AVS/AI/APG and the AC, each on a base of 3,200.00.
                EXPECT_EQ(slip.count(QString::fromUtf8(in.note)), 2) << slip.toStdString();
                EXPECT_EQ(slip.count("3'200.00"), 2) << slip.toStdString();
            }
        }
    }
}

// A list names its month in the language chosen for it too.
TEST_F(SlipLanguagePdfTest, SalaryListNamesItsMonthInTheLanguageChosen)
{
    for (int program : {0, 1}) {
        ASSERT_TRUE(LangPop(program));
        for (int chosen : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "program " << program << ", chosen " << chosen);
            const QString list = Print("LISTESAL", chosen);
            const SlipTexts& in = chosen == 1 ? kGermanSlip : kFrenchSlip;
            const SlipTexts& other = chosen == 1 ? kFrenchSlip : kGermanSlip;
            EXPECT_TRUE(list.contains(QString::fromUtf8(in.month))) << list.toStdString();
            EXPECT_FALSE(list.contains(QString::fromUtf8(other.month))) << list.toStdString();
        }
    }
}

}  // namespace
