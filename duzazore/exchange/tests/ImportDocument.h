/*
 * Supplies the common ground for import tests: SetUp builds the document through BuildItems,
 * Define puts an import definition into its settings, and WriteText produces the file to be read.
 * Cents, Text and Day turn stored values and dates into plain ones that a test can compare. Code
 * that reads the definition from the settings, such as a dialog state, has to be created after
 * Define.
 */
#pragma once
// A payroll document of 2024 for the imports: the special items with
// identifiers, the keys of an import file (month, year), the salary date,
// the old and new AVS numbers, the birth date and the sex, three allowances
// (the first two add up to the net) and two data items; helpers to write
// the definition and an import file.
#include <fstream>
#include <string>
#include <vector>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/tests/NewDocumentTest.h"
#include "testsupport/TestRoot.h"

namespace importtest {

using docbuild::AddItem;
using docbuild::Special;
using docbuild::Value;

// Column names as the definition stores them: the item's eight-character identifier from
// BuildItems followed by 1, so NUMEMPLO becomes NUMEMPLO1. Change both together, or the column no
// longer finds its item.
inline constexpr const char* kNumber = "NUMEMPLO1";
inline constexpr const char* kMonth = "MOISCOUR1";
inline constexpr const char* kYear = "ANNEETRT1";
inline constexpr const char* kSalary = "SALAIREM1";
inline constexpr const char* kOvertime = "HEURESUP1";
inline constexpr const char* kBonus = "PRIMEANN1";
inline constexpr const char* kPhone = "TELEPHON1";
inline constexpr const char* kStreet = "RUEEMPLO1";
// Item numbers, not field ids: AddItem takes them as they are, while a lookup of the field wraps
// them in Value(). Numbers 20 to 22 are allowances, 30 and 31 data items.
inline constexpr uint16_t kSalaryItem = 20;
inline constexpr uint16_t kOvertimeItem = 21;
inline constexpr uint16_t kBonusItem = 22;
inline constexpr uint16_t kPhoneItem = 30;
inline constexpr uint16_t kStreetItem = 31;

class ImportDocumentTest : public NewDocumentTest {
protected:
    void SetUp() override
    {
        // The base class comes first: BuildItems needs the document with its items 1 to 4 in
        // place.
        NewDocumentTest::SetUp();
        BuildItems(*doc);
    }

    // Static and given its document, so that a test can build a second one with the same items.
    // Items 1 to 4 must already exist, since they are only given identifiers here; the others are
    // added.
    static void BuildItems(CDuzazoreDoc& d)
    {
        CRubriqueTable& table = d.GetTable();
        table.FindByNumber(Value(1))->SetIdent("NOMEMPLO");
        table.FindByNumber(Value(2))->SetIdent("PRENOMEM");
        table.FindByNumber(Value(3))->SetIdent("NUMEMPLO");
        table.FindByNumber(Value(4))->SetIdent("GROUPEEM");
        AddItem(d, 11, rub::kDonnee, rub::kModeNumerique, "Mois courant", rub::kSpecialCurrentPeriod)
            ->SetIdent("MOISCOUR");
        AddItem(d, 12, rub::kDonnee, rub::kModeNumerique, "Annee", rub::kSpecialYear)->SetIdent("ANNEETRT");
        AddItem(d, 13, rub::kDonnee, rub::kModeDate | rub::kModeDetermUsed, "Date du salaire",
                rub::kSpecialSalaryDate)
            ->SetIdent("DATESALA");
        AddItem(d, 14, rub::kDonnee, rub::kModeAlpha, "No AVS", rub::kSpecialOldAvs)->SetIdent("NOAVSANC");
        AddItem(d, 15, rub::kDonnee, rub::kModeAlpha, "No assure", rub::kSpecialNewAvs)->SetIdent("NOAVSNEW");
        AddItem(d, 16, rub::kDonnee, rub::kModeDate, "Naissance", rub::kSpecialBirthDate)
            ->SetIdent("NAISSANC");
        AddItem(d, 17, rub::kDonnee, rub::kModeNumerique, "Sexe", rub::kSpecialSex)->SetIdent("SEXEEMPL");
        AddItem(d, kSalaryItem, rub::kIndemnite, rub::kModeNumerique, "Salaire")->SetIdent("SALAIREM");
        AddItem(d, kOvertimeItem, rub::kIndemnite, rub::kModeNumerique, "Heures sup")->SetIdent("HEURESUP");
        AddItem(d, kBonusItem, rub::kIndemnite, rub::kModeNumerique, "Prime")->SetIdent("PRIMEANN");
        AddItem(d, kPhoneItem, rub::kDonnee, rub::kModeAlpha, "Telephone")->SetIdent("TELEPHON");
        AddItem(d, kStreetItem, rub::kDonnee, rub::kModeAlpha, "Rue")->SetIdent("RUEEMPLO");
        // Comes last, once every special item is in the table, so that the index covers the month,
        // year and other items added above.
        table.BuildSpecialIndex();
    }

    CValueSet* Employee(int number, const std::string& surname, const std::string& firstName)
    {
        return docbuild::AddEmployee(*doc, number, surname, firstName);
    }
    CValueSet* Find(int number) const { return doc->FindEmployeeByNumber(number); }

    void Define(std::vector<std::string> columns, int separator = 0, int firstLine = 1, bool rename = false)
    {
        CDuzazoreDoc::Settings& settings = doc->GetSettings();
        settings.importColumns = std::move(columns);
        settings.importSeparator = separator;
        settings.importFirstLine = firstLine;
        settings.importRenameFlag = rename ? 1 : 0;
    }

    static std::string WriteText(const std::string& name, const std::string& bytes)
    {
        const std::string path = norvale::testing::TestRoot() + "/" + name;
        // Binary mode keeps line ends and packed bytes as given. The stream is a temporary that
        // closes at the end of the statement, so the file is complete when its path is returned; a
        // file of the same name is replaced.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The value in hundredths; -1 for none.
    static int32_t Cents(const CValueSet* set, rub::FieldId fieldId, int period)
    {
        Fract64 value;
        set->GetValue(value, fieldId, period, 0);
        // An empty value reads as NaN and is tested before the conversion; 12.50 gives 1250.
        return value.IsNaN() ? -1 : int32_t(value * Fract64(100));
    }
    static std::string Text(const CValueSet* set, rub::FieldId fieldId, int period = -1)
    {
        std::string text;
        set->GetText(text, fieldId, period, 0);
        return text;
    }
    static int32_t Day(int year, int month, int day)
    {
        int32_t n = 0;
        DateToDayNumber(year, month, day, n);
        return n;
    }
};

}  // namespace importtest
