// The model's year-end papers printed to a PDF for a worked year, read back
// with the PDF tools: the salary certificate and the social charges list.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "duzazore/core/CValueFormat.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/document/ui/tests/PdfPrint.h"

namespace {

// Anne Muller, born 1 July 1975 (50 in 2025), at 6,000.00 a month with a
// 13th salary paid in December; AANP 1.2 %, AAP 0.8 %, family allowances
// 2.0 %; the model's pension fund; daily sickness allowance insured at
// 0.4 % for her and 0.6 % for the employer.
class YearEndPdfTest : public ModelSlipTest {
protected:
    void EnterMore(CValueSet& employee) override
    {
        CValueSet* company = doc->GetCompany();
        company->SetValue(Fract64(12, 1), Field("TAUXLAAE"), -1, 0);
        company->SetValue(Fract64(8, 1), Field("TAUXLAAE", rub::kEValeur), -1, 0);
        company->SetValue(Fract64(2), Field("TAUXCAFE"), -1, 0);
        employee.SetText(doc->GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0)->GetIdent(), Field("CAISSLPP"), -1,
                         0);
        CAssurance& sickness = *doc->GetFunds(CDuzazoreDoc::kFundsSickness).GetAt(0);
        sickness.SetValue(CAssurance::kRate, CAssurance::kMan, Fract64(4, 1));
        sickness.SetValue(CAssurance::kEmployerRate, CAssurance::kMan, Fract64(6, 1));
        employee.SetText(sickness.GetIdent(), Field("CAISSMAL"), -1, 0);
        int32_t birth = 0;
        ASSERT_EQ(DateToDayNumber(1975, 7, 1, birth), 0);
        employee.SetValue(Fract64(birth), Field("NAISSANC"), -1, 0);
        employee.SetText("756.1234.5678.97", Field("NOASSURE"), -1, 0);
        employee.SetValue(Fract64(12), Field("TREIZIEM", rub::kQuantite), 11, 0);
    }
    // January is computed by the fixture; the rest of the year here.
    void SetUp() override
    {
        ModelSlipTest::SetUp();
        for (int period = 1; period < 12; ++period)
            ASSERT_EQ(doc->GetEmployee(0)->Calculate(
                          period, rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase,
                          CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
                      1);
    }
    rub::FieldId Field(const char* ident, int k = rub::kValeur) const
    {
        return rub::MakeFieldId(doc->GetRubriqueTable()->FindById(ident)->GetNumero(), k);
    }
    // The year's sum of a field of the employee's salaries.
    Fract64 YearSum(const char* ident, int k = rub::kValeur) const
    {
        Fract64 sum(0);
        for (int period = 0; period < 12; ++period) {
            Fract64 v;
            doc->GetEmployee(0)->GetValue(v, Field(ident, k), period, 0);
            if (!v.IsNaN())
                sum += v;
        }
        return sum;
    }
    int language = -1;  // automatic
    // Prints the presentation for every employee from the first to the last
    // month; the text of its pages.
    QString Print(const char* ident, const QString& pdf, int first, int last, int& pages)
    {
        CPrintChoice choice;
        choice.slot = Slot(ident);
        EXPECT_GE(choice.slot, 0) << ident;
        choice.firstPeriod = first;
        choice.lastPeriod = last;
        choice.language = language;
        pages = PrintToPdf(*doc, choice, pdf);
        if (const char* keep = std::getenv("NORVALE_SHOTS")) {
            QFile::copy(pdf, QString(keep) + "/" + ident + ".pdf");
            doc->SaveFile(std::string(keep) + "/year-end.sal6");
        }
        return RunProgram("pdftotext", {"-layout", pdf, "-"});
    }
    // The line of the text that begins with the box's number.
    static QString BoxLine(const QString& text, const QString& box)
    {
        for (const QString& line : text.split('\n'))
            if (line.simplified().startsWith(box + " "))
                return line.simplified();
        return {};
    }
};

TEST_F(YearEndPdfTest, CertificateShowsEveryBoxOfTheWorkedYear)
{
    // The slips the certificate adds up.
    EXPECT_EQ(YearSum("QQ2AXE6I"), Fract64(78000));
    EXPECT_EQ(YearSum("DEDLPPEM"), Fract64(386580, 2));

    QTemporaryDir folder;
    int pages = 0;
    const QString text = Print("CERTISAL", folder.filePath("certificate.pdf"), 11, 11, pages);
    EXPECT_EQ(pages, 1);
    for (const char* expected : {"Certificat de salaire", "2025", "756.1234.5678.97", "01.07.1975",
                                 "01.01.2025 - 31.12.2025", "MULLER Anne"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The form's box A ticked, the year in D.
    for (const char* expected : {"A Certificat de salaire [X]", "D Année 2025"})
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(expected))) << expected;
    struct Box {
        const char* number;
        const char* amount;
    };
    const Box boxes[] = {
        // 12 x 6,000.00 and the 13th, 6,000.00 in December.
        {"1.", "78'000.00"},
        {"8.", "78'000.00"},
        // AVS/AI/APG 5.3 % of 78,000 = 4,134.00; AC 1.1 % = 858.00 (under
        // the 148,200 ceiling); AANP 1.2 % = 936.00: 5,928.00.
        {"9.", "5'928.00"},
        // LPP at 50, 7.5 %: coordinated (72,000 - 26,460) / 12 = 3,795.00 a
        // month, 284.625 = 284.65 from January to November; December with
        // the 13th: (78,000 - 26,460) - 11 x 3,795 = 9,795.00, 734.625 =
        // 734.65. 11 x 284.65 + 734.65 = 3,865.80.
        {"10.1", "3'865.80"},
        // 78,000.00 - 5,928.00 - 3,865.80.
        {"11.", "68'206.20"},
    };
    for (const Box& box : boxes)
        EXPECT_TRUE(BoxLine(text, box.number).endsWith(box.amount))
            << box.number << ": " << BoxLine(text, box.number).toStdString();
    // Boxes the year gives nothing for show nothing: no bonus, no buy-in, no
    // expenses, no tax at source.
    for (const char* empty : {"3.", "7.", "10.2", "12.", "13.1.1", "13.2.3"})
        EXPECT_FALSE(BoxLine(text, empty).contains(QRegularExpression("[0-9]\\.[0-9][0-9]$")))
            << empty << ": " << BoxLine(text, empty).toStdString();
}

TEST_F(YearEndPdfTest, ChargesListTotalsWhatEachFundReceives)
{
    QTemporaryDir folder;
    int pages = 0;
    const QString text = Print("CHARGESO", folder.filePath("charges.pdf"), 0, 11, pages).simplified();
    // The year's sums alone: one line per employee, not one per month.
    EXPECT_EQ(pages, 1);
    // The compensation office: AVS/AI/APG 4,134.00 twice, AC 858.00 twice,
    // family allowances 2.0 % of 78,000 = 1,560.00: 11,544.00. The accident
    // insurer: AANP 936.00 and AAP 0.8 % of 78,000 = 624.00: 1,560.00. The
    // sickness insurer: 78,000 insured (under 12 x 12,350), 0.4 % = 312.00
    // and 0.6 % = 468.00: 780.00. The pension fund: 3,865.80 twice:
    // 7,731.60.
    EXPECT_EQ(YearSum("DEDCAFEM", rub::kEValeur), Fract64(1560));
    EXPECT_EQ(YearSum("DEDLAAEM", rub::kEValeur), Fract64(624));
    EXPECT_EQ(YearSum("DEDIJMEM"), Fract64(312));
    EXPECT_EQ(YearSum("DEDIJMEM", rub::kEValeur), Fract64(468));
    // The sickness insurer's column after the accident insurer's total.
    EXPECT_TRUE(text.contains("1'560.00 780.00 3'865.80")) << text.toStdString();
    for (const char* expected :
         {"Charges sociales", "janvier - décembre 2025", "78'000.00", "4'134.00", "858.00", "1'560.00",
          "11'544.00", "936.00", "624.00", "3'865.80", "7'731.60"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

// The German list's column titles of what each fund receives: each word
// whole, broken with a hyphen over at most three lines in a type of at
// least 6 points, never shrunk to fit its column on one line.
TEST_F(YearEndPdfTest, ChargesListTitlesStayReadableInGerman)
{
    language = 1;
    QTemporaryDir folder;
    int pages = 0;
    const QString pdf = folder.filePath("beitraege.pdf");
    Print("CHARGESO", pdf, 0, 11, pages);
    struct Word {
        double left, top, right, bottom;
        QString text;
    };
    std::vector<Word> words;
    const QRegularExpression pattern(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto match = pattern.globalMatch(RunProgram("pdftotext", {"-bbox", pdf, "-"})); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
    }
    // A title's lines end at its column's right edge, below its "Total"
    // (the totals row's own "Total" stands at the left margin, 20 mm).
    QStringList titles;
    for (const Word& total : words) {
        if (total.text != "Total" || total.left < 100)
            continue;
        std::vector<Word> column;
        for (const Word& word : words)
            if (std::abs(word.right - total.right) <= 1.5 && word.top >= total.top &&
                word.top <= total.top + 40)
                column.push_back(word);
        std::sort(column.begin(), column.end(), [](const Word& a, const Word& b) { return a.top < b.top; });
        QString title;
        for (const Word& word : column) {
            // Poppler's box of a word is about 1.1 times its type's size.
            EXPECT_GE(word.bottom - word.top, 6.0) << word.text.toStdString();
            title += word.text.endsWith('-') ? word.text.chopped(1) : word.text + " ";
        }
        // At most the four lines the header holds ("Total", "Aus-", "gleichs-", "kasse").
        EXPECT_LE(column.size(), 4u) << title.toStdString();
        titles << title.trimmed();
    }
    for (const char* expected :
         {"Total Ausgleichskasse", "Total Unfallversicherung", "Total Krankentaggeld", "Total Pensionskasse"})
        EXPECT_TRUE(titles.contains(expected)) << expected << "\n" << titles.join("\n").toStdString();
}

TEST_F(YearEndPdfTest, CertificateSpeaksTheEmployeesLanguage)
{
    language = 1;
    QTemporaryDir folder;
    int pages = 0;
    const QString text = Print("CERTISAL", folder.filePath("lohnausweis.pdf"), 11, 11, pages);
    for (const char* expected : {"Lohnausweis", "Bruttolohn total", "Beiträge AHV/IV/EO/ALV/NBUV",
                                 "Ordentliche Beiträge", "Nettolohn", "Unterschrift des Arbeitgebers"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(BoxLine(text, "11.").endsWith("68'206.20")) << BoxLine(text, "11.").toStdString();
}

// A year whose amounts reach seven figures: 13 salaries of 769,230.76 make
// 9,999,999.88.
class LargeYearPdfTest : public YearEndPdfTest {
protected:
    void EnterMore(CValueSet& employee) override
    {
        YearEndPdfTest::EnterMore(employee);
        employee.SetValue(Fract64(76923076, 2), Field("SALMENSD"), -1, 0);
    }
    // An amount as printed: 9'999'999.88.
    static QString Printed(const Fract64& amount)
    {
        const int64_t cents = int64_t(int32_t(amount * Fract64(100)));
        QString whole = QString::number(cents / 100);
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, '\'');
        return whole + QString(".%1").arg(cents % 100, 2, 10, QChar('0'));
    }
    // The year's sum of every amount cell of the presentation, as printed.
    QStringList YearAmounts(const char* ident)
    {
        QStringList amounts;
        for (const auto& object : doc->GetPresentation(Slot(ident))->GetObjectList()) {
            rub::FieldId id = 0;
            const CRubrique* item = doc->GetRubriqueTable()->FindByRef(object->GetReference(), id);
            if (item == nullptr || object->GetKind() != CGraObject::kMoney ||
                object->GetNumberFormat().showItemName != 0)
                continue;
            const Fract64 sum = YearSum(item->GetIdent().c_str(), rub::SubFieldOf(id));
            if (sum != Fract64(0))
                amounts << Printed(sum);
        }
        return amounts;
    }
};

TEST_F(LargeYearPdfTest, YearPagesShowEveryDigitOfEveryAmount)
{
    // 12 x 769,230.76 and the 13th rounded to the 0.05, 769,230.75; AVS/AI/APG
    // 5.3 % to the 0.05: 40,769.25 a month, and 81,538.45 of December's
    // 1,538,461.51 with the 13th: 11 x 40,769.25 + 81,538.45.
    EXPECT_EQ(Printed(YearSum("QQ2AXE6I")), "9'999'999.87");
    EXPECT_EQ(Printed(YearSum("DEDAVSAI")), "530'000.20");
    QTemporaryDir folder;
    for (const int lang : {0, 1}) {
        language = lang;
        for (const char* ident : {"CHARGESO", "LISTESAL"}) {
            SCOPED_TRACE(std::string(ident) + " " + std::to_string(lang));
            const QStringList amounts = YearAmounts(ident);
            EXPECT_GE(amounts.size(), 8);
            int pages = 0;
            const QString text =
                Print(ident, folder.filePath(QString("%1-%2.pdf").arg(ident).arg(lang)), 0, 11, pages);
            const QStringList words = text.split(QRegularExpression("\\s+"));
            for (const QString& amount : amounts)
                EXPECT_TRUE(words.contains(amount)) << amount.toStdString() << "\n" << text.toStdString();
        }
    }
}

}  // namespace
