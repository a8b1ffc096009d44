#include "duzazore/exchange/NewAvsNumbers.h"

#include <gtest/gtest.h>

#include "duzazore/core/CNotesState.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/exchange/tests/ImportDocument.h"
#include "testsupport/TestUi.h"

namespace {

using namespace importtest;
using norvale::testing::TestUi;

constexpr int kMsgBadFormat = 661;
constexpr int kMsgTooManyTexts = 47911;

class NewAvsNumbersTest : public ImportDocumentTest {
protected:
    void SetUp() override
    {
        ImportDocumentTest::SetUp();
        anne = Person(1, "Muller", "Anne", "123.45.678.901", Day(1980, 4, 12), 0);
        paul = Person(2, "Rochat", "Paul", "123.45.678.901", Day(1975, 1, 3), 1);
        luc = Person(3, "Favre", "Luc", "987.65.432.109", Day(1990, 7, 1), 1);
    }

    CValueSet* Person(int number, const std::string& surname, const std::string& firstName,
                      const std::string& avs, int32_t birth, int sex)
    {
        CValueSet* e = Employee(number, surname, firstName);
        e->SetText(avs, Special(rub::kSpecialOldAvs), -1, 0);
        e->SetValue(Fract64(birth), Special(rub::kSpecialBirthDate), -1, 0);
        e->SetValue(Fract64(sex), Special(rub::kSpecialSex), -1, 0);
        return e;
    }

    // Imports the file and answers the journal shown (empty when none).
    std::string Run(const std::string& bytes, bool journal = true, int message = 0)
    {
        std::string shown;
        if (message != 0)
            TestUi().ExpectMessage(message);
        if (journal) {
            TestUi().ExpectDialog(CNotesState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
                shown = dynamic_cast<CNotesState&>(s).m_text;
            });
        }
        ImportNewAvsNumbers(*doc, WriteText("avs.txt", bytes));
        EXPECT_TRUE(TestUi().Verify());
        return shown;
    }

    static bool Has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    CValueSet* anne = nullptr;
    CValueSet* paul = nullptr;
    CValueSet* luc = nullptr;
};

TEST_F(NewAvsNumbersTest, EveryEmployeeWithTheOldNumberGetsTheNewOne)
{
    const std::string journal = Run("123.45.678.901\t756.1234.5678.97\tMULLER ANNE\tF\t12.04.1980\n"
                                    "111.11.111.111\t756.9217.0769.85\tDUPONT,JEAN\tM\t01.01.1970\n");
    EXPECT_EQ(Text(anne, Special(rub::kSpecialNewAvs)), "756.1234.5678.97");
    EXPECT_EQ(Text(paul, Special(rub::kSpecialNewAvs)), "756.1234.5678.97");
    EXPECT_TRUE(Has(journal, "756.1234.5678.97 a \xE9t\xE9 import\xE9 pour l'employ\xE9 1 MULLER Anne"));
    EXPECT_TRUE(Has(journal, "pour l'employ\xE9 2 ROCHAT Paul"));
    // Paul's name, birth date and sex do not match the line; Anne's do.
    EXPECT_TRUE(Has(journal, "(ROCHAT PAUL) ne correspondent pas (MULLER ANNE)"));
    EXPECT_FALSE(Has(journal, "(MULLER ANNE) ne correspondent pas"));
    EXPECT_TRUE(Has(journal, "La date de naissance (03.01.1975) ne correspond pas (12.04.1980)"));
    EXPECT_TRUE(Has(journal, "Le sexe de l'employ\xE9 ne correspond pas."));
    EXPECT_TRUE(Has(journal, "Il n'y a pas d'employ\xE9 avec ce n\xB0 AVS (DUPONT,JEAN)."));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(NewAvsNumbersTest, LowerCaseNameDoesNotMatch)
{
    const std::string journal = Run("987.65.432.109\t756.9217.0769.85\tFavre luc\tM\t01.07.1990\n");
    EXPECT_TRUE(Has(journal, "(FAVRE LUC) ne correspondent pas (Favre luc)"));
}

// Without a final line feed, or with CR LF, the birth date still matches.
TEST_F(NewAvsNumbersTest, LineEndsReadAlike)
{
    for (const char* end : {"", "\r\n"}) {
        SCOPED_TRACE(end);
        const std::string journal =
            Run(std::string("987.65.432.109\t756.9217.0769.85\tFAVRE LUC\tM\t01.07.1990") + end);
        EXPECT_TRUE(Has(journal, "756.9217.0769.85 a \xE9t\xE9 import\xE9"));
        EXPECT_FALSE(Has(journal, "ne correspond"));
    }
}

// A malformed line stops the import; the lines before it stay imported and
// their journal is shown.
TEST_F(NewAvsNumbersTest, MalformedLineStopsTheImport)
{
    const std::string good = "987.65.432.109\t756.9217.0769.85\tFAVRE LUC\tM\t01.07.1990\n";
    const std::string after = "123.45.678.901\t756.1234.5678.97\tMULLER ANNE\tF\t12.04.1980\n";
    const char* bad[] = {
        "987.65.432.109\t756.9217.0769.85\tFAVRE LUC\tM\n",          // four fields
        "98.765.432.109\t756.9217.0769.85\tFAVRE LUC\tM\t1.7.90\n",  // points misplaced
        "987.65.432.109\t756.9217.0769.86\tFAVRE LUC\tM\t1.7.90\n",  // check digit
        "987.65.432.109\t756.9217.0769.8\tFAVRE LUC\tM\t1.7.90\n",   // too short
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        const std::string journal = Run(good + line + after, true, kMsgBadFormat);
        EXPECT_TRUE(Has(journal, "756.9217.0769.85"));
        EXPECT_EQ(Text(anne, Special(rub::kSpecialNewAvs)), "");
        // The message names the line and the form each line must have.
        const std::string message = TestUi().Boxes().at(0).text;
        EXPECT_TRUE(Has(message, "(ligne 2)")) << message;
        EXPECT_TRUE(Has(message,
                        "cinq champs s\xE9par\xE9s par une tabulation : l'ancien n\xB0 AVS (123.45.678.901)"))
            << message;
    }
}

// A payroll file numbers its distinct texts in 16 bits, 32,766 besides the
// empty one. New numbers that would pass that are refused before any is
// stored, with how many they would add to how many; a file that just fits
// is taken.
TEST_F(NewAvsNumbersTest, NumbersBeyondTheTextsTheFileHoldsAreRefusedBeforeAnyIsStored)
{
    CStringPoolSaveScope held;
    doc->CollectStoredTexts(held);
    const int room = int(CStringPool::kMaxStoredTexts - held.TextCount()) - 1;
    for (int n = 100; n <= 100 + room / 50; ++n)
        AddItem(*doc, uint16_t(n), rub::kDonnee, rub::kModeAlpha, "Texte " + std::to_string(n));
    for (int i = 0; i < room; ++i)
        anne->SetText("T" + std::to_string(i), Value(uint16_t(100 + i / 50)), i % 50, 0);
    // Anne and Paul share one new number, Luc has another: two texts more.
    const std::string lucLine = "987.65.432.109\t756.9217.0769.85\tFAVRE LUC\tM\t01.07.1990\n";
    const std::string lines = "123.45.678.901\t756.1234.5678.97\tMULLER ANNE\tF\t12.04.1980\n" + lucLine;
    Run(lines, false, kMsgTooManyTexts);
    const std::string message = TestUi().Boxes().at(0).text;
    EXPECT_TRUE(Has(message, "ajouterait 2 nouveaux n\xB0 AVS aux 32765 textes")) << message;
    EXPECT_TRUE(Has(message, "au plus 32766")) << message;
    EXPECT_EQ(Text(anne, Special(rub::kSpecialNewAvs)), "");
    EXPECT_FALSE(doc->IsModified());

    Run(lucLine);
    EXPECT_EQ(Text(luc, Special(rub::kSpecialNewAvs)), "756.9217.0769.85");
}

TEST_F(NewAvsNumbersTest, MissingFileGivesItsMessage)
{
    TestUi().ExpectMessageText("ne peut pas trouver le fichier");
    EXPECT_FALSE(ImportNewAvsNumbers(*doc, norvale::testing::TestRoot() + "/none.txt"));
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_FALSE(doc->IsModified());
}

}  // namespace
