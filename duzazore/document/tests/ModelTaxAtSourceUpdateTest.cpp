// Files made with a model of before, opened with today's model: their
// salaries not yet locked are computed again. One whose tax at source kept
// the rate in its base box has the salary taxed there and the rate beside
// it, the tax unchanged; one whose rate income knew neither the month's pay
// for the rate nor who is paid by the hour takes both and the rate of today;
// one whose rate income left out the months paid by the month of an
// employee paid by the hour later in the year takes them in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/document/tests/TaxTariffFiles.h"
#include "duzazore/document/tests/OpenWithNotes.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

// The item as the model of before wrote it.
const char* const kTaxItemBefore =
    "fields: valeur determinant\n"
    "calc.determinant: SI(VIDE(@Donnée:Barème impôt à la source);\n"
    "  SI(VIDE(@Donnée:Taux fixe de l'impôt à la source); 0; @Donnée:Taux fixe de l'impôt à la source);\n"
    "  IMPOT(@Donnée:Barème impôt à la source; 1; @Brut:Salaire soumis à l'impôt à la source))\n"
    "calc: @Brut:Salaire soumis à l'impôt à la source * @Déterm:Taux de l'impôt à la source appliqué%\n";

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ModelTaxAtSourceUpdateTest : public ModelEmployeeTest {
protected:
    // A document of the year built from a model source of before.
    static void BuildBefore(CDuzazoreDoc& doc, const std::string& sourceFolder, int year)
    {
        CModelSource source;
        ASSERT_TRUE(source.ReadFolder(sourceFolder) && source.Build(doc))
            << (source.GetErrors().empty() ? "" : source.GetErrors()[0]);
        doc.SetYear(year);
        doc.GetPeriods().ShiftPeriodsToYear(year);
        doc.EnsureUngroupedGroup();
    }
    // Anne Muller of Geneva on A0N, in a file of 2027 built from a model
    // source of before, today's model saved in the folder the file will be
    // opened from.
    void GenevaWorkerBefore(CDuzazoreDoc& before, const std::string& sourceFolder, const std::string& folder,
                            CValueSet*& worker)
    {
        SaveTodaysModel(folder + "/MODELE6.SAL6");
        ASSERT_NO_FATAL_FAILURE(BuildBefore(before, sourceFolder, 2027));
        ImportTariffFile(before, FederalTariffFile("GE", 2027));
        worker = docbuild::AddEmployee(before, 1, "Muller", "Anne");
        worker->SetValue(Fract64(TariffSlot(before, "GE2027-A0N")), Field("33FKL1EN"), -1, 0);
    }
    // The file without each occurrence of the text.
    static void RemoveFrom(const std::filesystem::path& path, const std::string& removed)
    {
        std::string text = ReadAll(path);
        for (size_t at = text.find(removed); at != std::string::npos; at = text.find(removed, at))
            text.erase(at, removed.size());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The text of the file from the start of one text to the start of another.
    static void Cut(const std::filesystem::path& path, const std::string& from, const std::string& to,
                    const std::string& replacement = "")
    {
        std::string text = ReadAll(path);
        const size_t start = text.find(from);
        const size_t end = text.find(to, start);
        ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << from;
        text.replace(start, end - start, replacement);
        std::ofstream(path, std::ios::binary) << text;
    }
    // Today's model's source copied to a folder of its own.
    static std::filesystem::path CopyOfTheSource(const char* name)
    {
        namespace fs = std::filesystem;
        const fs::path folder = norvale::testing::MakeTestFolder(name);
        fs::copy(kModelSourceFolder, folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return folder;
    }
    // The model's source with the tax item of before, in a folder of its own.
    std::string SourceBefore()
    {
        namespace fs = std::filesystem;
        const fs::path folder = CopyOfTheSource("tax-model-before");
        const fs::path deductions = folder / "50-deductions.txt";
        std::string text = ReadAll(deductions);
        const size_t item = text.find("item 650 IBOLVYNF");
        const size_t from = text.find("name.determinant:", item);
        const size_t to = text.find("certificate:", item);
        EXPECT_TRUE(item != std::string::npos && from < to && to != std::string::npos);
        text.replace(
            from, to - from,
            "name.determinant: Taux de l'impôt à la source appliqué | Angewandter Quellensteuersatz\n"
            "type: numerique\nowners: employes\n" +
                std::string(kTaxItemBefore));
        const size_t generation = text.find("recompute: ", item);
        if (generation < text.find("\nitem ", item))
            text.erase(generation, text.find('\n', generation) + 1 - generation);
        // Nor had it the year's correction.
        const size_t correction = text.find("# La correction de l'année");
        const size_t correctionEnd = text.find("\n\n", text.find("item 652 CORRIMPS"));
        EXPECT_TRUE(correction != std::string::npos && correctionEnd != std::string::npos);
        text.erase(correction, correctionEnd + 2 - correction);
        std::ofstream(deductions, std::ios::binary) << text;
        RemoveFrom(folder / "40-bases.txt", " - @Déd:Correction de l'année");
        // The slip of before read the rate in the base box of the item.
        const fs::path forms = folder / "70-formulaires.txt";
        text = ReadAll(forms);
        const size_t rate = text.find("rate.IBOLVYNF1:");
        const size_t rateEnd = text.find("\n\n", rate);
        text.replace(rate, rateEnd - rate,
                     "rate.IBOLVYNF1: CHAINE(@Déterm:Taux de l'impôt à la source appliqué; 2) + \" %\"");
        std::ofstream(forms, std::ios::binary) << text;
        RemoveFrom(forms, " CORRIMPS1");
        return folder.string();
    }
};

// Anne Muller, 6,000.00 a month at the fixed rate of 8 %: 480.00 of tax in
// January, made with the model of before (the rate 8.00 in the base box).
TEST_F(ModelTaxAtSourceUpdateTest, SalariesMadeBeforeShowTheSalaryTaxedAndTheRate)
{
    const std::string folder = norvale::testing::MakeTestFolder("tax-model-files");
    SaveTodaysModel(folder + "/MODELE6.SAL6");

    CDuzazoreDoc before;
    ASSERT_NO_FATAL_FAILURE(BuildBefore(before, SourceBefore(), 2025));
    CValueSet& anne = *docbuild::AddEmployee(before, 1, "Muller", "Anne");
    anne.SetValue(Fract64(6000), Field("SALMENSD"), -1, 0);
    anne.SetValue(Fract64(8), Field("TAUXFIXE"), -1, 0);
    anne.MarkSalary(0);
    ASSERT_EQ(anne.Calculate(0, rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase,
                             CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
              1);
    Fract64 rateBefore;
    anne.GetValue(rateBefore, Field("IBOLVYNF", rub::kDeterminant), 0, 0);
    ASSERT_EQ(rateBefore, Fract64(8));
    const std::string path = folder + "/avant.sal6";
    ASSERT_TRUE(before.SaveFile(path));

    CDuzazoreDoc opened;
    CDocumentStorage storage(opened);
    ASSERT_TRUE(storage.OnOpenDocument(path));
    ASSERT_EQ(opened.GetEmployeeCount(), 1);
    const CValueSet& employee = *opened.GetEmployee(0);
    const auto read = [&](int k) {
        Fract64 value;
        employee.GetValue(value, Field("IBOLVYNF", k), 0, 0);
        return value;
    };
    EXPECT_EQ(read(rub::kDeterminant), Fract64(6000));
    EXPECT_EQ(read(rub::kQuantite), Fract64(8));
    EXPECT_EQ(read(rub::kValeur), Fract64(480));
}

// The model of before without the month's pay for the rate nor the base
// that says who is paid by the hour, its rate income the month's taxed pay
// times 12.
class RateIncomeUpdateTest : public ModelTaxAtSourceUpdateTest {
protected:
    std::string SourceBefore()
    {
        const std::filesystem::path folder = CopyOfTheSource("rate-model-before");
        const std::filesystem::path bases = folder / "40-bases.txt";
        const std::filesystem::path deductions = folder / "50-deductions.txt";
        Cut(bases, "# Un employé payé à l'heure", "# Le taux d'occupation auquel");
        Cut(bases, "@Brut:Payé à l'heure = 1", ")));", "@Coef:Heures travaillées > 0");
        Cut(deductions, "@Brut:Payé à l'heure = 1", ";", "NON(@Donnée:Salaire mensuel convenu > 0)");
        Cut(deductions, "# Le salaire du mois qui détermine le taux", "# Le revenu qui détermine");
        Cut(deductions, "calc: SI(VIDE(@Donnée:Barème impôt à la source); 0;\n  ARRONDI(", "\n\n",
            "calc: 12 * @Brut:Salaire soumis à l'impôt à la source");
        return folder.string();
    }
};

// Geneva, 6,000.00 a month and the 13th in December, January to November
// made with the model of before and blocked (each month's 6,000.00 x 12 =
// 72,000.00 at 6.00 %, 360.00), December left open. Opened today, December
// counts the blocked months as the month's pay for the rate would, 6,000.00
// and 500.00 of the 13th each: 11 x 6,500.00 + 6,500.00 = 78,000.00 at
// 6.50 %, 12,000.00 x 6.50 % = 780.00 (without them, December alone over
// the year's 360 days, 6,500.00 at 0.50 %, 60.00); the blocked months keep
// 360.00.
TEST_F(RateIncomeUpdateTest, MonthsBlockedBeforeStillCountInTheYear)
{
    const std::string folder = norvale::testing::MakeTestFolder("rate-model-blocked");
    CDuzazoreDoc before;
    CValueSet* anne = nullptr;
    ASSERT_NO_FATAL_FAILURE(GenevaWorkerBefore(before, SourceBefore(), folder, anne));
    CValueSet& worker = *anne;
    worker.SetValue(Fract64(6000), Field("SALMENSD"), -1, 0);
    worker.SetValue(Fract64(12), Field("OZA6NX6H"), -1, 0);
    for (int period = 0; period < 12; ++period) {
        ASSERT_EQ(before.MakeMonthSalaries(period, -1, 0), 1);
        if (period < 11)
            worker.SetValue(Fract64(1), rub::SpecialFieldId(rub::kSpecialSalaryLock), period, 0);
    }
    const std::string path = folder + "/avant.sal6";
    ASSERT_TRUE(before.SaveFile(path));

    // The open's notes name the blocked months today's model would change.
    std::string notes;
    CDuzazoreDoc opened;
    CDocumentStorage storage(opened);
    ASSERT_TRUE(OpenWithNotes(storage, path, notes));
    EXPECT_NE(notes.find("MULLER Anne ("), std::string::npos) << notes;
    const CValueSet& employee = *opened.GetEmployee(0);
    const auto read = [&](const char* ident, int period, int k) {
        Fract64 value;
        employee.GetValue(value, Field(ident, k), period, 0);
        return value;
    };
    EXPECT_EQ(read("IBOLVYNF", 10, rub::kValeur), Chf(36000));
    EXPECT_EQ(read("QSTSATZB", 11, rub::kValeur), Chf(7800000));
    EXPECT_EQ(read("IBOLVYNF", 11, rub::kQuantite), Fract64(650, 2));
    EXPECT_EQ(read("IBOLVYNF", 11, rub::kValeur), Chf(78000));
}

// Geneva, 36.00 an hour, 90 hours from January to June and in September
// (no salary in July and August), made with the model of before: each
// month's 3,240.00 x 12 = 38,880.00 at 3.20 %, 103.70. Opened today: the
// pay brought to 180 hours, 77,760.00 at 6.40 % in every month, 207.35.
TEST_F(RateIncomeUpdateTest, HourlyMonthsMadeBeforeTakeTheRateOfToday)
{
    const std::string folder = norvale::testing::MakeTestFolder("rate-model-files");
    CDuzazoreDoc before;
    CValueSet* anne = nullptr;
    ASSERT_NO_FATAL_FAILURE(GenevaWorkerBefore(before, SourceBefore(), folder, anne));
    ASSERT_EQ(before.GetRubriqueTable()->FindById("QSTMOISP"), nullptr);
    CValueSet& worker = *anne;
    worker.SetValue(Fract64(36), Field("TAUXHORD"), -1, 0);
    const std::vector<int> months{0, 1, 2, 3, 4, 5, 8};
    for (const int period : months) {
        worker.SetValue(Fract64(90), Field("SALHORAI", rub::kQuantite), period, 0);
        ASSERT_EQ(before.MakeMonthSalaries(period, -1, 0), 1);
    }
    Fract64 rateBefore;
    worker.GetValue(rateBefore, Field("IBOLVYNF", rub::kQuantite), 8, 0);
    ASSERT_EQ(rateBefore, Fract64(320, 2));
    const std::string path = folder + "/avant.sal6";
    ASSERT_TRUE(before.SaveFile(path));

    CDuzazoreDoc opened;
    CDocumentStorage storage(opened);
    ASSERT_TRUE(storage.OnOpenDocument(path));
    const CValueSet& employee = *opened.GetEmployee(0);
    for (const int period : months) {
        SCOPED_TRACE("period " + std::to_string(period));
        const auto read = [&](const char* ident, int k) {
            Fract64 value;
            employee.GetValue(value, Field(ident, k), period, 0);
            return value;
        };
        EXPECT_EQ(read("QSTSATZB", rub::kValeur), Chf(7776000));
        EXPECT_EQ(read("IBOLVYNF", rub::kQuantite), Fract64(640, 2));
        EXPECT_EQ(read("IBOLVYNF", rub::kValeur), Chf(20735));
    }
}

// The model of before, whose rate income counted only the hourly months
// once the year had some: the months paid by the month fell out.
class PayFormRateUpdateTest : public ModelTaxAtSourceUpdateTest {
protected:
    std::string SourceBefore()
    {
        const std::filesystem::path folder = CopyOfTheSource("pay-form-model-before");
        const std::filesystem::path deductions = folder / "50-deductions.txt";
        std::string text = ReadAll(deductions);
        const size_t item = text.find("item 651 QSTSATZB");
        const size_t end = text.find("\n\n", item);
        EXPECT_TRUE(item != std::string::npos && end != std::string::npos);
        std::string block = text.substr(item, end - item);
        const auto replaceAll = [&block](const std::string& from, const std::string& to, int expected) {
            int n = 0;
            for (size_t at = block.find(from); at != std::string::npos;
                 at = block.find(from, at + to.size()), ++n)
                block.replace(at, from.size(), to);
            EXPECT_EQ(n, expected) << from;
        };
        replaceAll("NON(@Brut:Payé à l'heure = 1)", "0", 3);
        replaceAll("SI(@Brut:Payé à l'heure = 1; 0; @Coef:Jours d'engagement de la période)", "0", 1);
        replaceAll("recompute: 5", "recompute: 4", 1);
        text.replace(item, end - item, block);
        std::ofstream(deductions, std::ios::binary) << text;
        return folder.string();
    }
};

// Geneva, 5,000.00 a month to June and 30.00 an hour from July, 150 hours a
// month, every month made with the model of before: from July the hourly
// months alone, 5,400.00 x 12 = 64,800.00 at 5.40 %, 243.00, December
// correcting 120.00. Opened today, none of them locked, July counts January
// to June: 35,400.00 on 210 days, 60,685.71 at 5.00 %, 225.00; December
// 62,400.00 at 5.20 %, 234.00, and 87.00 of correction (the year 2,964.00).
TEST_F(PayFormRateUpdateTest, MonthsByTheMonthJoinTheHourlyOnesAtTheOpen)
{
    const std::string folder = norvale::testing::MakeTestFolder("pay-form-model-files");
    CDuzazoreDoc before;
    CValueSet* anne = nullptr;
    ASSERT_NO_FATAL_FAILURE(GenevaWorkerBefore(before, SourceBefore(), folder, anne));
    CValueSet& worker = *anne;
    const auto enter = [&](const char* ident, int64_t value, int period, int k = rub::kValeur) {
        worker.SetValue(Fract64(value), Field(ident, k), period, 0);
    };
    enter("SALMENSD", 5000, -1);
    enter("SALMENSD", 0, 6);
    enter("TAUXHORD", 30, 6);
    for (int period = 0; period < 12; ++period) {
        if (period >= 6)
            enter("SALHORAI", 150, period, rub::kQuantite);
        ASSERT_EQ(before.MakeMonthSalaries(period, -1, 0), 1);
    }
    Fract64 correctionBefore;
    worker.GetValue(correctionBefore, Field("CORRIMPS"), 11, 0);
    ASSERT_EQ(correctionBefore, Chf(12000));
    const std::string path = folder + "/avant.sal6";
    ASSERT_TRUE(before.SaveFile(path));

    CDuzazoreDoc opened;
    CDocumentStorage storage(opened);
    ASSERT_TRUE(storage.OnOpenDocument(path));
    const CValueSet& employee = *opened.GetEmployee(0);
    const auto read = [&](const char* ident, int period, int k = rub::kValeur) {
        Fract64 value;
        employee.GetValue(value, Field(ident, k), period, 0);
        return value;
    };
    EXPECT_EQ(read("QSTSATZB", 6), Chf(6068571));
    EXPECT_EQ(read("IBOLVYNF", 6, rub::kQuantite), Fract64(500, 2));
    EXPECT_EQ(read("IBOLVYNF", 6), Chf(22500));
    EXPECT_EQ(read("QSTSATZB", 11), Chf(6240000));
    EXPECT_EQ(read("IBOLVYNF", 11), Chf(23400));
    EXPECT_EQ(read("CORRIMPS", 11), Chf(8700));
}

}  // namespace
