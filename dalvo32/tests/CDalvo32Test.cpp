#include "dalvo32/CDalvo32.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/DalvoHelp.h"
#include "platform/SpecialFolders.h"
#include "platform/StringTable.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"
#include "dalvo32/tests/EngineFixture.h"

namespace {

using namespace dalvo;
using dalvo::testing::D;
using dalvo::testing::DataFile;
using norvale::testing::MakeTestFolder;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;

class CDalvo32Test : public ::testing::Test {
protected:
    void SetUp() override { CDalvoContext::Get().Reset(); }
    void TearDown() override { CDalvoContext::Get().Reset(); }

    // A posting object whose slot 0 is the accounting file of 2024.
    static void WithPlan(CDalvo32& dalvo)
    {
        CTargetSlot& slot = dalvo.Engine().Slot(0);
        slot.path = DataFile("compta-2024.cre");
        slot.key = 1;
        slot.LoadPlan();
    }

    static std::string TableText(const std::string& version, const std::string& text1013)
    {
        return "101\t" + version + "\n100\tDALVO32.HLP\n1013\t" + text1013 + "\n";
    }
};

TEST_F(CDalvo32Test, FirstWeekdayAndDayNumbersCrossTheInterface)
{
    EXPECT_EQ(D(1, 1, 2024), 45291u);
    EXPECT_EQ(CDalvoContext::Get().String(1200 + Weekday(45291)), "Lundi");
    EXPECT_EQ(D(1, 3, 1900), 60u);
}

TEST_F(CDalvo32Test, TextDateThatIsNoDate)
{
    CDalvo32 dalvo;
    WithPlan(dalvo);
    EXPECT_EQ(dalvo.Write("31.2.2024", "5000", "1020", "S-1", "x", "1", 0, 0, nullptr, 0), kBadDate);
    ASSERT_EQ(dalvo.Engine().Pending().size(), 1u);
    EXPECT_EQ(dalvo.Engine().Pending()[0]->date, 0u);
    EXPECT_EQ(dalvo.Engine().Pending()[0]->error, kDateIncorrect);
    EXPECT_EQ(dalvo.Engine().Status(), kDateIncorrect);
    EXPECT_EQ(dalvo.Write("31.1.2024", "5000", "1020", "S-1", "x", "1", "", "", "Admin", "jan", 0, 7, 3,
                          nullptr, 0),
              kDone);
    EXPECT_EQ(dalvo.Engine().Pending()[1]->date, D(31, 1, 2024));
    EXPECT_EQ(dalvo.Engine().Pending()[1]->analytic, "10");
    EXPECT_EQ(dalvo.Engine().Pending()[1]->key1, 7u);
}

TEST_F(CDalvo32Test, PayrollFormWithOneCode)
{
    CDalvo32 dalvo;
    WithPlan(dalvo);
    const int16_t code = 12;
    EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "1020", "S-1", "Salaires janvier", "6'000.  ", "", "", "",
                          1, 4, 0, &code, 1),
              kDone);
    const CPostingEntry& e = *dalvo.Engine().Pending()[0];
    EXPECT_EQ(e.amountText, "6'000.00");
    EXPECT_EQ(e.key1, 4u);
    EXPECT_EQ(e.codeCount, 1);
    EXPECT_EQ(e.codes[0], 12);
    EXPECT_EQ(e.groupNumber, 0);  // both accounts: a simple entry
}

TEST_F(CDalvo32Test, QuestionAnsweringSevenStopsTheOperation)
{
    CDalvo32 dalvo;
    // No accounting file is known: the first line asks for one, and the
    // user cancels.
    TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kCancel);
    EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "1020", "S-1", "x", "1", 0, 0, nullptr, 0), kCancelled);
    EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "1020", "S-1", "x", "1", 0, 0, nullptr, 0), kCancelled);
    EXPECT_EQ(dalvo.Write("31.01.2024", "5000", "1020", "S-1", "x", "1", 0, 0, nullptr, 0), kCancelled);
    EXPECT_TRUE(dalvo.Engine().Pending().empty());
}

TEST_F(CDalvo32Test, EnumeratorsWalkThePlans)
{
    CDalvo32 dalvo;
    WithPlan(dalvo);
    std::vector<std::string> accounts;
    std::string number, name;
    int category = 0;
    while (dalvo.GetNoCompte(number, name, category) == 1)
        accounts.push_back(number + " " + name + " " + std::to_string(category));
    // Account 1090 takes no postings; 1000's status 64 does.
    EXPECT_EQ(accounts, (std::vector<std::string>{"1020 Banque 1", "2270 AVS 2", "5000 Salaires 4",
                                                  "5700 Charges sociales 4", "1000 Caisse 0"}));
    // The next call starts again.
    category = 0;
    EXPECT_EQ(dalvo.GetNoCompte(number, name, category), 1);
    EXPECT_EQ(number, "1020");

    std::vector<std::string> codes;
    std::string code, text;
    int flag = 5;
    while (dalvo.GetCodeTva(code, text, flag) == 1) {
        codes.push_back(code + " " + text);
        EXPECT_EQ(flag, 0);
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"IP|IPN N", "IR R", "IH H"}));

    std::vector<std::string> centres;
    while (dalvo.GetCodeAnalytique(name, number) == 1)
        centres.push_back(name + " " + number);
    EXPECT_EQ(centres, (std::vector<std::string>{"Admin 10", "Vente 20"}));

    int64_t normal = 0, reduced = 0, special = 0;
    int decimals = 0;
    dalvo.GetTaux(normal, reduced, special, decimals);
    EXPECT_EQ(normal, 760000);
    EXPECT_EQ(reduced, 240000);
    EXPECT_EQ(special, 360000);
    EXPECT_EQ(decimals, 5);
}

TEST_F(CDalvo32Test, EnumeratorsWithoutAccountingFile)
{
    CDalvo32 dalvo;
    std::string number, name;
    int category = -1;  // negative: do not ask
    EXPECT_EQ(dalvo.GetNoCompte(number, name, category), 0);
    category = 0;  // asks, and the user cancels
    TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kCancel);
    EXPECT_EQ(dalvo.GetNoCompte(number, name, category), 0);
    EXPECT_EQ(dalvo.GetCodeAnalytique(name, number), 0);
    int64_t normal = 0, reduced = 0, special = 0;
    int decimals = 0;
    dalvo.GetTaux(normal, reduced, special, decimals);
    EXPECT_EQ(normal, -1);
}

TEST_F(CDalvo32Test, ResetCrpReloadsThePlans)
{
    CDalvo32 dalvo;
    WithPlan(dalvo);
    const std::string folder = MakeTestFolder("plans");
    CTargetSlot& slot = dalvo.Engine().Slot(0);
    slot.path = folder + "/compta.cre";
    WriteFileBytes(folder + "/compta.crp", "BEGIN=COMPTES\nENTRY\nNUMBER=3000\n");
    dalvo.ResetCRP();
    std::string number, name;
    int category = 0;
    ASSERT_EQ(dalvo.GetNoCompte(number, name, category), 1);
    EXPECT_EQ(number, "3000");
}

TEST_F(CDalvo32Test, SetLangAcceptsOnlyTablesOfItsVersion)
{
    const std::string folder = MakeTestFolder("tables");
    CDalvoContext& context = CDalvoContext::Get();
    context.SetTableFolder(folder);
    WriteFileBytes(folder + "/strings-F.txt", TableText("DALVO-5.0", "Le compte au débit est inconnu"));
    WriteFileBytes(folder + "/strings-D.txt", TableText("DALVO-5.0", "Das Konto im Soll ist unbekannt"));
    WriteFileBytes(folder + "/strings-E.txt", TableText("DALVO-4.9", "Unknown debit account"));
    CDalvo32::SetLang(1);
    EXPECT_EQ(context.Language(), 'D');
    EXPECT_EQ(context.String(1013), "Das Konto im Soll ist unbekannt");
    CDalvo32::SetLang('e');
    EXPECT_EQ(context.Language(), 'F');
    EXPECT_EQ(context.String(1013), "Le compte au d\xE9"
                                    "bit est inconnu");
    CDalvo32::SetLang('d');
    CDalvo32::SetModeVK();
    EXPECT_TRUE(context.SuiteMode());
    // The reset brings back French, the normal mode and unset rates.
    CDalvo32 dalvo;
    WithPlan(dalvo);
    context.Reset();
    EXPECT_EQ(context.Language(), 'F');
    EXPECT_FALSE(context.SuiteMode());
    EXPECT_EQ(context.Rates().normal.first, -1);
    EXPECT_EQ(context.String(1013), "Le compte au d\xE9"
                                    "bit est inconnu");  // the shipped table
}

TEST_F(CDalvo32Test, ShippedTablesShareTheFormatWords)
{
    platform::StringTable french, german;
    const std::string version = CDalvoContext::kVersionText;
    ASSERT_TRUE(french.LoadFile(platform::ProgramFolder() + "/resources/dalvo32/strings-F.txt", &version));
    ASSERT_TRUE(german.LoadFile(platform::ProgramFolder() + "/resources/dalvo32/strings-D.txt", &version));
    for (int n : {7, 8, 10, 100}) {
        EXPECT_FALSE(french.Get(n).empty()) << n;
        EXPECT_EQ(french.Get(n), german.Get(n)) << n;
    }
    for (int n = 3000; n <= 3018; ++n) {
        EXPECT_EQ(french.Get(n).substr(0, 1), "#") << n;
        EXPECT_EQ(french.Get(n), german.Get(n)) << n;
    }
    EXPECT_EQ(french.Size(), german.Size());
    for (int n = 1200; n <= 1206; ++n)
        EXPECT_FALSE(german.Get(n).empty()) << n;
}

TEST_F(CDalvo32Test, HelpByDialogNumber)
{
    const std::string folder = MakeTestFolder("program");
    CDalvoContext::Get().SetProgramFolder(folder);
    const std::string book = folder + "/resources/salaires/help/fr";
    std::filesystem::create_directories(book + "/help");
    WriteFileBytes(book + "/help/hidd_main.htm", "<html></html>");
    EXPECT_EQ(HelpTopic(kDialogHelp + 261), "hidd_unlocal");
    EXPECT_EQ(HelpTopic(kDialogHelp + 262), "hidd_unlocal");  // a dialog no longer shown: its successor's
    EXPECT_EQ(HelpTopic(kDialogHelp + 400), "");
    TestUi().ExpectHelp("/help/hidd_main.htm");
    EXPECT_TRUE(ShowHelp(kDialogHelp + 178));
    TestUi().ExpectMessage(61703);
    EXPECT_FALSE(ShowHelp(kDialogHelp + 181));  // no page
    EXPECT_NE(TestUi().Boxes().at(0).text.find(": " + book + "/help/hidd_visua.htm"), std::string::npos);
    WriteFileBytes(book + "/help/intro.htm", "<html></html>");
    TestUi().ExpectHelp("/help/intro.htm");
    EXPECT_TRUE(ShowHelp(kDialogHelp + 400));  // no topic: the contents
}

TEST_F(CDalvo32Test, EveryDialogHasItsPageInTheBookOfBothLanguages)
{
    int topics = 0;
    for (unsigned context = kDialogHelp; context < kDialogHelp + 0x1000; ++context) {
        const std::string topic = HelpTopic(context);
        if (topic.empty())
            continue;
        ++topics;
        for (const char* language : {"fr", "de"}) {
            const std::string page = platform::ProgramFolder() + "/resources/salaires/help/" + language +
                                     "/help/" + topic + ".htm";
            EXPECT_TRUE(std::filesystem::is_regular_file(page)) << page;
        }
    }
    EXPECT_EQ(topics, 17);
}

}  // namespace
