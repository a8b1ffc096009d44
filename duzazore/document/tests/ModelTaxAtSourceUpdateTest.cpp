// A file made with the model of before, whose tax at source kept the rate in
// its base box, opened with today's model: its salaries not yet locked are
// computed again, the salary taxed in the base box and the rate beside it,
// the tax unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "testsupport/TestRoot.h"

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
    // The file without each occurrence of the text.
    static void RemoveFrom(const std::filesystem::path& path, const std::string& removed)
    {
        std::string text = ReadAll(path);
        for (size_t at = text.find(removed); at != std::string::npos; at = text.find(removed, at))
            text.erase(at, removed.size());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The model's source with the tax item of before, in a folder of its own.
    std::string SourceBefore()
    {
        namespace fs = std::filesystem;
        const fs::path folder = norvale::testing::MakeTestFolder("tax-model-before");
        fs::copy(kModelSourceFolder, folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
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
    CModelSource source;
    ASSERT_TRUE(source.ReadFolder(SourceBefore()) && source.Build(before))
        << (source.GetErrors().empty() ? "" : source.GetErrors()[0]);
    before.SetYear(2025);
    before.GetPeriods().ShiftPeriodsToYear(2025);
    before.EnsureUngroupedGroup();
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

}  // namespace
