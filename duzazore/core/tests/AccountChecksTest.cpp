#include "duzazore/core/AccountChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(AccountChecksTest, ModTenRecursiveSkipsOtherCharacters)
{
    EXPECT_EQ(ModTenRecursive("12003456"), '0');
    EXPECT_EQ(ModTenRecursive("12-0034-56"), '0');
    EXPECT_EQ(ModTenRecursive(""), '0');
    // Published example of a payment-slip reference.
    EXPECT_EQ(ModTenRecursive("21000000000313947143000901"), '7');
}

TEST(AccountChecksTest, PostalAccounts)
{
    std::string form;
    EXPECT_EQ(ParseCompteCCP(form, "12-3456-0"), 0);
    EXPECT_EQ(form, "120034560");
    EXPECT_EQ(ParseCompteCCP(form, "12-34 56-0"), 0);
    EXPECT_EQ(form, "120034560");

    form = "unchanged";
    EXPECT_EQ(ParseCompteCCP(form, "12-3456-1"), kMsgWrongCcp);
    EXPECT_EQ(form, "120034560");  // the computed form either way

    const char* wrongShape[] = {"1-3456-0",   "12-3456",   "123456-0", "12--0",     "12-1234567-0",
                                "12-3456-01", "12-34a6-0", "12-",      "ab-3456-0", "12-3456-"};
    for (const char* text : wrongShape) {
        form.clear();
        EXPECT_EQ(ParseCompteCCP(form, text), kMsgNotCcp) << text;
        EXPECT_EQ(form, "") << text;
    }
}

TEST(AccountChecksTest, Iban)
{
    std::string iban = "ch93 0076 2011 6238 5295 7";
    EXPECT_TRUE(CheckIban(iban));
    EXPECT_EQ(iban, "CH9300762011623852957");

    for (const char* text : {"CH94 0076 2011 6238 5295 7", "C", "12 3456", "CH", ""}) {
        std::string refused = text;
        EXPECT_FALSE(CheckIban(refused)) << text;
        EXPECT_EQ(refused, text);
    }
    // Long numbers are reduced piecewise, never overflowing.
    std::string longIban = "GB82 WEST 1234 5698 7654 32";
    EXPECT_TRUE(CheckIban(longIban));
}

// A Swiss or Liechtenstein IBAN carries its bank's clearing number in
// positions 5 to 9.
TEST(AccountChecksTest, ClearingOfAnIban)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CH93 0076 2011 6238 5295 7", "762"},
        {"CH56 0483 5012 3456 7800 9", "4835"},
        {"LI21 0881 0000 2324 013A A", "8810"},
        {"CH94 0076 2011 6238 5295 7", ""},  // wrong check digits
        {"DE89 3704 0044 0532 0130 00", ""},
        {"80-2-2", ""},
        {"", ""},
    };
    for (const auto& [account, clearing] : cases)
        EXPECT_EQ(IbanClearing(account), clearing) << account;
}

}  // namespace
