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

// The one IBAN check of entry and payment: check digits and the country's
// length.
TEST(AccountChecksTest, IbanCheckDigitsAndCountryLength)
{
    // CH93 0076 2011 6238 5295 7 read with "CH93" moved to the end (C = 12,
    // H = 17): 00762011623852957 121793 leaves 1 modulo 97. A last digit of
    // 8 adds 10^6 (six digits follow it), and 10^6 = 27 modulo 97
    // (10^2 = 3, 10^4 = 9, 10^6 = 27): 28, refused.
    struct Case {
        const char* text;
        IbanStatus status;
        int expected;  // the country's length
    } cases[] = {
        {"CH93 0076 2011 6238 5295 7", IbanStatus::Valid, 21},
        {"CH93 0076 2011 6238 5295 8", IbanStatus::WrongCheckDigits, 21},
        {"CH93 0076 2011 6238 5295", IbanStatus::WrongLength, 21},  // the 24 characters once written
        {"CH93 0076 2011 6238 5295 77", IbanStatus::WrongLength, 21},
        {"LI21 0881 0000 2324 013A A", IbanStatus::Valid, 21},
        {"DE89 3704 0044 0532 0130 00", IbanStatus::Valid, 22},
        {"FR14 2004 1010 0505 0001 3M02 606", IbanStatus::Valid, 27},
        {"GB82 WEST 1234 5698 7654 32", IbanStatus::Valid, 22},
        {"NO93 8601 1117 947", IbanStatus::Valid, 15},
        {"DE89 3704 0044 0532 0130 0", IbanStatus::WrongLength, 22},
        {"80-2-2", IbanStatus::WrongCheckDigits, 0},
        {"", IbanStatus::WrongCheckDigits, 0},
    };
    for (const Case& c : cases) {
        int expected = -1;
        EXPECT_EQ(CheckIbanText(c.text, &expected), c.status) << c.text;
        EXPECT_EQ(expected, c.expected) << c.text;
    }
    EXPECT_TRUE(LooksLikeIban("ch93 0076 2011 6238 5295 8"));
    EXPECT_FALSE(LooksLikeIban("80-2-2"));
    EXPECT_FALSE(LooksLikeIban("Banque du Lac"));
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
