// The model document: built from its readable source, written by the build
// into the program folder, opened, merged and used for a new file, with the
// items that the program refers to by identifier.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "duzazore/core/AccountCodeExpansion.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/tests/ValueTestSupport.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CEmplTab.h"
#include "duzazore/document/CModelSource.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestData.h"

namespace {

using namespace rub;

// The pay slip, the salary list, the month's salaries on the screen, the
// salary certificate and the social charges.
constexpr int kModelPresentations = 5;

const std::string kSourceFolder = std::string(kTestDataFolder) + "/../../../../resources/salaires/model";

class ModelDocumentTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        CChunkArchive::SetProgramVersion(7, 1, 41);
    }

    static std::string BuiltModel(const char* name = "MODELE6.SAL6")
    {
        return platform::ProgramFolder() + "/" + name;
    }
    static void Build(CDuzazoreDoc& doc)
    {
        CModelSource source;
        const bool ok = source.ReadFolder(kSourceFolder) && source.Build(doc);
        EXPECT_TRUE(ok);
        EXPECT_EQ(source.GetErrors(), std::vector<std::string>());
    }
    static const CRubrique* Item(const CDuzazoreDoc& doc, const std::string& ident)
    {
        return doc.GetRubriqueTable()->FindById(ident);
    }
    static int CountTabs(const CDuzazoreDoc& doc)
    {
        int count = 0;
        for (int list = 0; list < CDuzazoreDoc::kTabLists; ++list)
            count += CEmplTab::CountList(doc.GetTabList(CDuzazoreDoc::TabList(list)));
        return count;
    }
};

TEST_F(ModelDocumentTest, SourceBuildsWithoutFaultsAndEveryCalculationCompiles)
{
    CDuzazoreDoc doc;
    Build(doc);
    int items = 0;
    int calculations = 0;
    for (CRubrique* item = doc.GetTable().GetFirst(); item; item = item->GetNext(), ++items) {
        EXPECT_TRUE(item->IsFromModel());
        for (int k = kValeur; k <= kEValeur; ++k)
            calculations += item->HasCalcul(MakeFieldId(item->GetNumero(), k)) ? 1 : 0;
    }
    EXPECT_GT(items, 60);
    EXPECT_GT(calculations, 30);
    EXPECT_EQ(doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetCount(), 1);
    EXPECT_EQ(doc.GetFunds(CDuzazoreDoc::kFundsSickness).GetCount(), 1);
    EXPECT_EQ(doc.GetPresentationCount(), kModelPresentations);
    // The screen list is shown in a window, never printed.
    int screen = 0;
    for (int slot = 0; slot < doc.GetPresentationCount(); ++slot)
        screen += doc.GetPresentation(slot)->IsForPrinter() ? 0 : 1;
    EXPECT_EQ(screen, 1);
    EXPECT_EQ(doc.GetExportModels().GetCount(), 1);
    EXPECT_NE(doc.GetPaymentDefs(), nullptr);
    EXPECT_EQ(CountTabs(doc), 7);
}

TEST_F(ModelDocumentTest, SourceFaultsAreNamedWithTheirLine)
{
    CDuzazoreDoc doc;
    CModelSource source;
    // A line of control characters has no word: an error, not a block.
    EXPECT_FALSE(source.ReadText("kind: base\n\f\f\n", "a.txt"));
    EXPECT_TRUE(
        source.ReadText("item 1 SHORT\nkind: donnee\n"
                        "item 2 ABCDEFGH\nkind: nothing\n"
                        "item 3 IJKLMNOP\nkind: base\nname: Connue\ncalc: @Brut:Inconnue + 1\n"
                        "item 4 QRSTUVWX\nkind: base\nname: Ouverte\ncalc: MIN(1; 2\n"
                        "item 5 YZABCDEF\nkind: base\nname: Caisse\ncalc: ASSURANCE(@Brut:Ouverte; 1)\n"
                        "item 6 GHIJKLMN\nkind: base\nname: Début\nspecial: 11\n",
                        "b.txt"));
    EXPECT_TRUE(source.ReadText(
        "presentation each-employee Fiche | Blatt\n"
        "presentation employee-list Liste | Liste\nidentifier: LISTE001\n"
        "export AVS | AHV\nidentifier: LISTE001\n"
        "presentation employee-list Ecran | Bild\nidentifier: ECRAN001\nscreen: oui\n"
        "presentation employee-list Autre | Andere\nidentifier: ECRAN002\nscreen: peut-etre\n",
        "c.txt"));
    EXPECT_FALSE(source.Build(doc));
    const std::vector<std::string> expected = {
        "a.txt:1: expected a block line or \"key: value\"",
        "a.txt:2: expected a block line or \"key: value\"",
        "b.txt:1: an item needs a number and an identifier of 8 characters",
        "b.txt:3: bad entry \"kind: nothing\"",
        "b.txt:3: the item has no kind",
        "c.txt:1: a presentation needs an identifier of 8 characters",
        "c.txt:4: identifier used twice",
        "c.txt:9: screen is \"oui\" or \"non\"",
        "b.txt:17: special field 11 is read from a field the item does not use",
        "b.txt:5: calculation does not compile at \"@Brut:Inconnue + 1\"",
        "b.txt:9: calculation fails its check at the end of \"MIN(1; 2\"",
        "b.txt:13: calculation fails its check at \"; 1)\"",
    };
    EXPECT_EQ(source.GetErrors(), expected);
}

// An item's calculation generation marks each field the item uses, twice
// the generation (the lowest bit is the file's own mark); a generation that
// is not a whole number above 0 is a fault.
TEST_F(ModelDocumentTest, RecomputeGenerationMarksTheFieldsTheItemUses)
{
    CDuzazoreDoc doc;
    CModelSource source;
    ASSERT_TRUE(
        source.ReadText("item 1 ABCDEFGH\nkind: deduction\nname: Un\nfields: valeur evaleur\nrecompute: 3\n"
                        "item 2 IJKLMNOP\nkind: deduction\nname: Deux\nrecompute: 0\n"
                        "item 3 QRSTUVWX\nkind: deduction\nname: Trois\nrecompute: 2a\n",
                        "r.txt"));
    EXPECT_FALSE(source.Build(doc));
    EXPECT_EQ(source.GetErrors(), (std::vector<std::string>{"r.txt:6: bad entry \"recompute: 0\"",
                                                            "r.txt:10: bad entry \"recompute: 2a\""}));
    const CRubrique* item = Item(doc, "ABCDEFGH");
    ASSERT_NE(item, nullptr);
    for (int k = kValeur; k <= kEValeur; ++k)
        EXPECT_EQ(item->GetValueReset(SlotOf(k)), k == kValeur || k == kEValeur ? 6 : 0) << k;
}

// Payment definitions take the 24 bits from 256 up, one each; a 25th is
// refused with a message instead of sharing a bit.
TEST_F(ModelDocumentTest, PaymentDefinitionsPastTheTwentyFourthAreRefused)
{
    CDuzazoreDoc doc;
    CModelSource source;
    std::string text;
    for (int n = 1; n <= 25; ++n)
        text += "payment Paiement " + std::to_string(n) + " | Zahlung\n";
    ASSERT_TRUE(source.ReadText(text, "p.txt"));
    EXPECT_FALSE(source.Build(doc));
    EXPECT_EQ(source.GetErrors(),
              std::vector<std::string>{"p.txt:25: no payment definition id left: all 24 are taken"});
    uint32_t ids = 0;
    int count = 0;
    for (const CDTADef* def = doc.GetPaymentDefs(); def; def = def->GetNext(), ++count) {
        EXPECT_EQ(ids & def->GetId(), 0u) << count;
        ids |= def->GetId();
    }
    EXPECT_EQ(count, 24);
    EXPECT_EQ(ids, 0xFFFFFF00u);
}

// Documents refer to the model's presentations and export model by
// identifier (the print choice, the user's export options): every build of
// the source gives them the same ones.
TEST_F(ModelDocumentTest, EachBuildGivesThePresentationsAndExportModelTheSameIdentifiers)
{
    CDuzazoreDoc first;
    CDuzazoreDoc second;
    Build(first);
    Build(second);
    ASSERT_EQ(first.GetPresentationCount(), kModelPresentations);
    for (int slot = 0; slot < kModelPresentations; ++slot) {
        EXPECT_EQ(first.GetPresentation(slot)->GetIdent(), second.GetPresentation(slot)->GetIdent());
        EXPECT_TRUE(first.GetPresentation(slot)->IsModel());
    }
    ASSERT_EQ(first.GetExportModels().GetCount(), 1);
    EXPECT_EQ(first.GetExportModels().GetModel(0)->GetIdentifier(),
              second.GetExportModels().GetModel(0)->GetIdentifier());
}

// Every identifier and number that the program refers to exists with its role.
TEST_F(ModelDocumentTest, IdentifiersTheProgramNamesExistWithTheirRole)
{
    CDuzazoreDoc doc;
    Build(doc);
    struct Case {
        const char* ident;
        int kind;
        int special;
    };
    const Case cases[] = {
        {"SAKDKSIW", kBase, 0},       // AVS base
        {"NBJKY5JZ", kBase, 0},       // AC base
        {"JUJW65U6", kBase, 0},       // professional-contribution base
        {"QQ2AXE6I", kBase, 0},       // gross salary
        {"D16EP6ZC", kBase, 0},       // salary subject to withholding tax
        {"1YKC6ESF", kBase, 0},       // where occasional items count
        {"OGKBE132", kBase, 0},       // no certificate box
        {"V4LVQCJW", kBase, 0},       // determinant lists followed on update
        {"HVPZPFET", kBase, 0},       //
        {"M4R2PF4U", kBase, 0},       //
        {"2M6XOX2G", kBase, 0},       // total deductions (800)
        {"J4PRKGLA", kBase, 0},       // net salary (890)
        {"XHBO4TKI", kBase, 0},       // amount paid
        {"X2TOKC4Y", kIndemnite, 0},  // monthly salary, the pattern of new salary items
        {"QDXONP54", kIndemnite, 0},
        {"G2JXIIUK", kIndemnite, 0},  // child allowances, added to the declared amount
        {"VXY46H1T", kIndemnite, 0},
        {"LYOASE24", kIndemnite, 0},
        {"IBOLVYNF", kDeduction, 0},  // withholding tax
        {"33FKL1EN", kDonnee, kSpecialTaxTable},
        {"OZA6NX6H", kDonnee, 0},
        {"VGOXNKNP", kDonnee, kSpecialSalaryShown},
        {"6UTPBWV6", kDonnee, kSpecialOldAvs},
        {"NOASSURE", kDonnee, kSpecialNewAvs},
        {"DATESALA", kDonnee, kSpecialSalaryDate},
        {"1OIJPME5", kDonnee, kSpecialEntryDate},
        {"AA4WHNKD", kDonnee, kSpecialExitDate},
        {"NJH4P21V", kDonnee, 0},
        {"XM5PFRAL", kDonnee, 0},
        {"41FELCLK", kDonnee, 0},
        {"AG2YJEW5", kDonnee, 0},
        {"UTPTIEQH", kDonnee, 0},
        {"EVMLPU4H", kDonnee, 0},  // company: employer number (E.Valeur)
        {"WV3LWYXT", kDonnee, 0},
        {"DNAKVHE3", kDonnee, 0},
        {"BMPB1A2T", kDonnee, 0},
        {"KSUJHLHK", kDonnee, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        const CRubrique* item = Item(doc, c.ident);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetGenre(), c.kind);
        if (c.special != 0) {
            EXPECT_EQ(item->GetSpecialNumber(), c.special);
        }
    }
    for (const char* company : {"EVMLPU4H", "WV3LWYXT", "DNAKVHE3", "BMPB1A2T", "KSUJHLHK"}) {
        EXPECT_TRUE(Item(doc, company)->IsUsed(kEValeur)) << company;
        EXPECT_NE(Item(doc, company)->GetModes() & kModeEntreprise, 0u) << company;
    }
    // Bases whose changes are marked in the salary change report.
    EXPECT_EQ(Item(doc, "QQ2AXE6I")->GetFieldNum(kValeur), "500");
    EXPECT_EQ(Item(doc, "2M6XOX2G")->GetFieldNum(kValeur), "800");
    EXPECT_EQ(Item(doc, "J4PRKGLA")->GetFieldNum(kValeur), "890");
    // Child allowances count in the gross salary, so that the AVS export adds them.
    EXPECT_TRUE(Item(doc, "G2JXIIUK")->IsDeterminantFor("QQ2AXE6I", true, false));
    EXPECT_FALSE(Item(doc, "G2JXIIUK")->IsDeterminantFor("SAKDKSIW", true, false));
    // A salary counts in the AVS base and in the AC and professional bases alike.
    EXPECT_TRUE(Item(doc, "X2TOKC4Y")->IsDeterminantFor("SAKDKSIW|NBJKY5JZ|JUJW65U6", true, false));
    EXPECT_EQ(Item(doc, "X2TOKC4Y")->GetCertificatPoint(), 0);
    // Insurance daily allowances the employer hands on are other benefits (7.).
    EXPECT_EQ(Item(doc, "INDJOURN")->GetCertificatPoint(), 8);
    // An old presentation identifier that reading deletes is no item.
    EXPECT_EQ(Item(doc, "RX5OPTYM"), nullptr);
    // Every special field the value sets answer from an item has one.
    for (int special : {kSpecialSurname, kSpecialSex, kSpecialBirthDate, kSpecialPeriodStart,
                        kSpecialPeriodEnd, kSpecialGroupRef, kSpecialGroupName, kSpecialFundLpp,
                        kSpecialFundSickness, kSpecialUniqueNumber, kSpecialSalaryLock, kSpecialPeriodDays}) {
        EXPECT_GE(doc.GetTable().GetSpecialField(special), 0) << special;
    }
}

TEST_F(ModelDocumentTest, RatesAreCompanyAndFundDataNotConstants)
{
    CDuzazoreDoc doc;
    Build(doc);
    auto company = [&](const char* ident, int k) {
        Fract64 v;
        doc.GetCompany()->GetValue(v, MakeFieldId(Item(doc, ident)->GetNumero(), k), -1, 0);
        return v;
    };
    EXPECT_EQ(company("TAUXAVSE", kValeur), Fract64(53, 1));
    EXPECT_EQ(company("TAUXAVSE", kEValeur), Fract64(53, 1));
    EXPECT_EQ(company("TAUXACEN", kValeur), Fract64(11, 1));
    EXPECT_EQ(company("PLAFONAC", kValeur), Fract64(148200));
    const CAssurance* lpp = doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0);
    ASSERT_NE(lpp, nullptr);
    EXPECT_EQ(lpp->GetValue(CAssurance::kEntryThreshold, CAssurance::kMan) * Fract64(12), Fract64(22680));
    EXPECT_EQ(lpp->GetValue(CAssurance::kDeduction, CAssurance::kMan) * Fract64(12), Fract64(26460));
    EXPECT_EQ(lpp->GetValue(CAssurance::kMaximum, CAssurance::kMan) * Fract64(12), Fract64(90720));
    // The LPP deduction itself ends at the AVS reference age, which for some
    // women lies between 64 and 65: the fund insures both up to 65.
    EXPECT_EQ(lpp->GetMaxAge(CAssurance::kWoman), 65);
    const CAssurance* bracket = lpp->FindBracketForAge(40, CAssurance::kMan);
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(bracket->GetValue(CAssurance::kRate, CAssurance::kMan), Fract64(5));
}

TEST_F(ModelDocumentTest, BuiltModelOpensAndEqualsTheSource)
{
    for (const char* name : {"MODELE6.SAL6", "MODELE6-VK.SAL6"}) {
        SCOPED_TRACE(name);
        CDuzazoreDoc opened;
        ASSERT_TRUE(opened.LoadFile(BuiltModel(name)));
        CDuzazoreDoc built;
        Build(built);
        int count = 0;
        for (CRubrique* item = built.GetTable().GetFirst(); item; item = item->GetNext(), ++count) {
            const CRubrique* read = Item(opened, item->GetIdent());
            ASSERT_NE(read, nullptr) << item->GetIdent();
            EXPECT_EQ(read->GetNumero(), item->GetNumero());
        }
        EXPECT_GT(count, 0);
        EXPECT_EQ(opened.GetPresentationCount(), kModelPresentations);
    }
}

// The company's accounts are where the payment set-up looks for them, and
// the salary payment takes every element from the items.
TEST_F(ModelDocumentTest, CompanyAccountsSetUpThePayments)
{
    CDuzazoreDoc doc;
    Build(doc);
    doc.CheckPaymentSetup();
    EXPECT_FALSE(doc.GetPaymentSetupFlag(1));
    EXPECT_FALSE(doc.GetPaymentSetupFlag(2));
    CValueSet* company = doc.GetCompany();
    company->SetText("CH93 0076 2011 6238 5295 7", MakeFieldId(920, kValeur), -1, 0);
    company->SetText("10-12345-2", MakeFieldId(922, kValeur), -1, 0);
    doc.CheckPaymentSetup();
    EXPECT_TRUE(doc.GetPaymentSetupFlag(1));
    EXPECT_TRUE(doc.GetPaymentSetupFlag(2));
    EXPECT_EQ(doc.GetTable().GetSpecialField(50), MakeFieldId(905, kEValeur));

    const CDTADef* def = doc.GetPaymentDefs();
    ASSERT_NE(def, nullptr);
    // The payee's address waits for the employee's address items.
    for (const CDTADef::Element e :
         {CDTADef::kPayerClearing, CDTADef::kPayerBankAccount, CDTADef::kPayerPostalAccount,
          CDTADef::kPayerName, CDTADef::kPayerAddress, CDTADef::kPayerPostalCode, CDTADef::kPayerTown,
          CDTADef::kPayeeClearing, CDTADef::kPayeeBankAccount, CDTADef::kPayeePostalAccount,
          CDTADef::kPayeeName, CDTADef::kBankName, CDTADef::kBankTown, CDTADef::kCommunication,
          CDTADef::kAmount, CDTADef::kMarker, CDTADef::kFilter})
        EXPECT_FALSE(def->GetCalcul(e).IsEmpty()) << e;
}

TEST_F(ModelDocumentTest, ModelMergesIntoAnEmptyDocument)
{
    const std::string path = BuiltModel();
    CDuzazoreDoc doc;
    valuetest::ReadStream(path, [&](CChunkArchive& ar) { doc.SerializeDocument(ar, true, path); });
    EXPECT_EQ(CountTabs(doc), 7);
    EXPECT_EQ(doc.GetPresentationCount(), kModelPresentations);
    EXPECT_EQ(doc.GetExportModels().GetCount(), 1);
    ASSERT_NE(doc.GetPaymentDefs(), nullptr);
    EXPECT_EQ(doc.GetPaymentDefs()->GetIdentifier(), "SALAIRES");
}

TEST_F(ModelDocumentTest, NewFileFromTheModel)
{
    CDocumentContext::Get().modelPath = BuiltModel();
    CDocumentContext::Get().defaultYear = 2027;
    const std::string name = valuetest::StreamPath("Salaires 2027");
    CDuzazoreDoc doc;
    ASSERT_TRUE(doc.OnNewDocument([&](CDuzazoreDoc::NewFileDialog, CDuzazoreDoc::NewFileAnswers& answers) {
        answers.name = name;
        answers.year = 2027;
        return true;
    }));
    EXPECT_EQ(doc.GetYear(), 2027);
    EXPECT_EQ(doc.GetEmployeeCount(), 0);
    // The model's funds named in the file's language only.
    EXPECT_EQ(doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0)->GetName(), "Caisse de pension LPP");
    ASSERT_EQ(doc.GetGroupCount(), 1);
    EXPECT_EQ(doc.GetGroupNumber(0), 300);
    EXPECT_EQ(doc.GetExportModels().GetCount(), 0);
    EXPECT_EQ(doc.GetPresentationCount(), kModelPresentations);
    EXPECT_NE(Item(doc, "SAKDKSIW"), nullptr);
    // The company's yearly rates stay in the new file.
    Fract64 rate;
    doc.GetCompany()->GetValue(rate, MakeFieldId(Item(doc, "TAUXAVSE")->GetNumero(), kValeur), 0, 0);
    EXPECT_EQ(rate, Fract64(53, 1));

    // So do the model's funds: a woman of 35 at 8,500 a month earns 102,000
    // a year, insured up to 90,720 less the coordination deduction 26,460:
    // 64,260 a year, 5,355.00 a month; her half of the 10 % credit is
    // 267.75.
    ASSERT_EQ(doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetCount(), 1);
    EXPECT_EQ(doc.GetFunds(CDuzazoreDoc::kFundsSickness).GetCount(), 1);
    CValueSet* employee = docbuild::AddEmployee(doc, 1, "Muster", "Anna");
    const auto field = [&](const char* ident, int k = kValeur) {
        return MakeFieldId(Item(doc, ident)->GetNumero(), k);
    };
    employee->SetText(doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0)->GetIdent(), field("CAISSLPP"), -1, 0);
    int32_t birth = 0;
    ASSERT_EQ(DateToDayNumber(1992, 7, 1, birth), 0);
    employee->SetValue(Fract64(birth), field("NAISSANC"), -1, 0);
    employee->SetValue(Fract64(1), field("SEXEEMPL"), -1, 0);
    employee->SetValue(Fract64(8500), field("SALMENSD"), -1, 0);
    ASSERT_EQ(employee->Calculate(5, kDonnee | kIndemnite | kDeduction | kBase,
                                  CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
              1);
    Fract64 coordinated;
    Fract64 lpp;
    employee->GetValue(coordinated, field("DEDLPPEM", kDeterminant), 5, 0);
    employee->GetValue(lpp, field("DEDLPPEM"), 5, 0);
    EXPECT_EQ(coordinated, Fract64(535500, 2));
    EXPECT_EQ(lpp, Fract64(26775, 2));
}

// A file from the model holds a group's four codes on the group's form (its
// account codes fill the placeholders of its employees' accounts) and the
// company notes of "Données...".
TEST_F(ModelDocumentTest, NewFileHoldsTheGroupCodesAndTheCompanyNotes)
{
    CDocumentContext::Get().modelPath = BuiltModel();
    CDocumentContext::Get().defaultYear = 2025;
    CDuzazoreDoc doc;
    ASSERT_TRUE(doc.OnNewDocument([&](CDuzazoreDoc::NewFileDialog, CDuzazoreDoc::NewFileAnswers& answers) {
        answers.name = valuetest::StreamPath("Salaires 2025");
        answers.year = 2025;
        return true;
    }));
    // The info, data, account and analytic codes.
    for (int special = 30; special <= kSpecialGroupAnalytic; ++special) {
        SCOPED_TRACE(special);
        const CRubrique* item = doc.GetTable().FindByNumber(doc.GetTable().GetSpecialField(special));
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->GetModes() & kModeGroupes, 0u);
        EXPECT_TRUE(item->IsInTab("GROUPEMP"));
    }
    CValueSet* group = doc.GetGroup(0);
    ASSERT_NE(group, nullptr);
    group->SetText("12", SpecialFieldId(kSpecialGroupAccounts), -1, 0);
    CValueSet* employee = docbuild::AddEmployee(doc, 1, "Muller", "Anne");
    doc.LinkEmployeesToGroups();
    std::string account = "50<1>0";
    EXPECT_TRUE(ExpandAccountCode(*employee, account, 0));
    EXPECT_EQ(account, "50120");

    rub::FieldId notes = 0;
    ASSERT_NE(doc.GetTable().FindByGralmSource(4, 10, notes), nullptr);
    EXPECT_NE(doc.GetTable().FindByNumber(notes)->GetModes() & kModeEntreprise, 0u);
}

}  // namespace
