#include "dalvo32/CAccountPlan.h"

#include <gtest/gtest.h>

#include "dalvo32/CDalvoContext.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestData.h"

namespace {

using namespace dalvo;

std::string DataFile(const std::string& name)
{
    return std::string(kTestDataFolder) + "/" + name;
}

class CAccountPlanTest : public ::testing::Test {
protected:
    void SetUp() override { CDalvoContext::Get().Reset(); }
    void TearDown() override { CDalvoContext::Get().Reset(); }

    CAccountPlan Plan(const std::string& text)
    {
        CAccountPlan plan;
        plan.Parse(text);
        return plan;
    }
};

TEST_F(CAccountPlanTest, ReadsPeriodSectionsAndEntries)
{
    CAccountPlan plan;
    ASSERT_TRUE(plan.Load(DataFile("compta-2024.crp")));
    Day from = 0, to = 0;
    DayFromDate(2024, 1, 1, from);
    DayFromDate(2024, 12, 31, to);
    EXPECT_EQ(plan.From(), from);
    EXPECT_EQ(plan.To(), to);
    std::vector<std::string> accounts;
    for (const CPlanNode& n : plan.Nodes()) {
        if (n.section == kAccounts)
            accounts.push_back(n.number);
    }
    // "$$$$" removes its entry and what follows it.
    EXPECT_EQ(accounts, (std::vector<std::string>{"1020", "2270", "5000", "5700", "1000", "1090"}));
    EXPECT_EQ(plan.Nodes()[0].name, "Banque");
    EXPECT_EQ(plan.Nodes()[0].category, 1);

    Day readFrom = 0, readTo = 0;
    EXPECT_TRUE(CAccountPlan::ReadPeriod(DataFile("compta-2024.crp"), readFrom, readTo));
    EXPECT_EQ(readFrom, from);
    EXPECT_EQ(readTo, to);
    EXPECT_FALSE(CAccountPlan::ReadPeriod(DataFile("missing.crp"), readFrom, readTo));
    EXPECT_FALSE(plan.Load(DataFile("missing.crp")));
    EXPECT_FALSE(plan.Loaded());
}

TEST_F(CAccountPlanTest, AccountStatus)
{
    CAccountPlan plan;
    ASSERT_TRUE(plan.Load(DataFile("compta-2024.crp")));
    struct Case {
        const char* text;
        int status;
        const char* after;
    };
    const Case cases[] = {
        {"1020", 0, "1020"},
        {"1020 Banque", 0, "1020"},
        {"1000", 0, "1000"},  // status 64: only the low six bits forbid
        {"1090", 1, "1090"},
        {"4000", kUnknown, "4000"},
        {"10200", kUnknown, "10200"},
        {"9999", kUnknown, "9999"},
        {"", 0, ""},
        {"...", 0, "..."},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(plan.AccountStatus(text), c.status) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
    }
    CAccountPlan none;
    std::string text = "1000 Caisse";
    EXPECT_EQ(none.AccountStatus(text), 0);
    EXPECT_EQ(text, "1000");
    text = " 1000 Caisse";  // the blank must come after the first character
    none.AccountStatus(text);
    EXPECT_EQ(text, " 1000");
}

TEST_F(CAccountPlanTest, AnalyticCheck)
{
    CAccountPlan plan;
    ASSERT_TRUE(plan.Load(DataFile("compta-2024.crp")));
    struct Case {
        const char* text;
        int status;
        const char* after;
    };
    const Case cases[] = {
        {"Admin:100.00|Vente", 0, "10:100.00|20"},
        {"10", 0, "10"},
        {"10 Admin", 0, "10"},
        {"Admin  ", 0, "10"},
        {"Vente:1'000.5", 0, "20:1'000.5"},
        {"Ferme", 2, "30"},
        {"Admin:12a", kUnknown, "Admin:12a"},
        {"Admin|Inconnu", kUnknown, "Admin|Inconnu"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(plan.CheckAnalytic(text), c.status) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
    }
    CAccountPlan none;
    std::string text = "Admin Centre";
    EXPECT_EQ(none.CheckAnalytic(text), 0);
    EXPECT_EQ(text, "Admin");
}

TEST_F(CAccountPlanTest, VatRatesFromCodesMarkTheCodes)
{
    CAccountPlan plan;
    ASSERT_TRUE(plan.Load(DataFile("compta-2024.crp")));
    const PlanRates& rates = CDalvoContext::Get().Rates();
    EXPECT_EQ(rates.normal.first, 760000);
    EXPECT_EQ(rates.reduced.first, 240000);
    EXPECT_EQ(rates.special.first, 360000);
    std::vector<std::pair<std::string, std::string>> codes;
    for (const CPlanNode& n : plan.Nodes()) {
        if (n.section == kVatCodes)
            codes.push_back({n.name, n.number});
    }
    // The equivalence "IP IPN" extends the name of IP.
    EXPECT_EQ(codes,
              (std::vector<std::pair<std::string, std::string>>{{"IP|IPN", "N"}, {"IR", "R"}, {"IH", "H"}}));
}

TEST_F(CAccountPlanTest, VatRatesSectionSortsItsLines)
{
    Plan(
        "VATRATES=\nBEGIN=VATRATES\n3.6\n7.6\t8.0\n2.4\n9.9\nEND=\nBEGIN=TVACODES\nENTRY\nNAME=A\nTAUX=5.5\n");
    const PlanRates& rates = CDalvoContext::Get().Rates();
    EXPECT_FALSE(rates.fromCodes);
    EXPECT_EQ(rates.normal.first, 760000);
    EXPECT_EQ(rates.normal.second, 800000);
    EXPECT_EQ(rates.reduced.first, 240000);
    EXPECT_EQ(rates.reduced.second, 240000);
    EXPECT_EQ(rates.special.first, 360000);
    // A new plan starts the rates afresh.
    Plan("DATEBEG=1.1.2024\n");
    EXPECT_EQ(CDalvoContext::Get().Rates().normal.first, -1);
    EXPECT_TRUE(CDalvoContext::Get().Rates().fromCodes);
}

TEST_F(CAccountPlanTest, LinesLoseOnlyTheirLineEnd)
{
    // Without a final line end the last date keeps its last digit; CR LF
    // lines read like LF lines.
    CAccountPlan plan = Plan("DATEBEG=01.01.2024\r\nDATEEND=31.12.2024");
    Day to = 0;
    DayFromDate(2024, 12, 31, to);
    EXPECT_EQ(plan.To(), to);
    // A final "END=" without line end changes nothing.
    CAccountPlan a = Plan("BEGIN=COMPTES\nENTRY\nNUMBER=1\nEND=");
    CAccountPlan b = Plan("BEGIN=COMPTES\nENTRY\nNUMBER=1\n");
    ASSERT_EQ(a.Nodes().size(), 1u);
    EXPECT_EQ(b.Nodes().size(), 1u);
    // Entry keys outside a section or before "ENTRY" are ignored, and so are
    // malformed lines.
    CAccountPlan c = Plan("NUMBER=5\nBEGIN=COMPTES\nNAME=x\n=y\nENTRY\nNUM=7\nBEGIN=OTHER\nENTRY\nNAME=z\n");
    ASSERT_EQ(c.Nodes().size(), 2u);
    EXPECT_EQ(c.Nodes()[0].number, "7");
    EXPECT_EQ(c.Nodes()[1].name, "z");
    // "NUM" is not a centre's number.
    CAccountPlan d = Plan("BEGIN=CENTERS\nENTRY\nNUM=7\nNUMBER=8\n");
    EXPECT_EQ(d.Nodes()[0].number, "8");
}

}  // namespace
