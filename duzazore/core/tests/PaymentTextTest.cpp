/*
 * Checks the fixed-width text of payment records: folding to unaccented capitals, padding,
 * splitting an address and building the name, address and town block. Text with accents goes
 * through W first, because the functions under test work on Windows-1252 bytes, where é is one
 * byte and column counts are byte counts. The tests share no state and can run in any order.
 */
#include "duzazore/core/PaymentText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Cp1252.h"

namespace {

std::string W(const std::string& utf8)
{
    return platform::Utf8ToCp1252(utf8);
}

TEST(PaymentTextTest, UpperCaseWithoutAccents)
{
    std::string text = W("Zürich é à");
    ToUpperNoAccent(text);
    EXPECT_EQ(text, "ZURICH E A");
    std::string control = "ab\x01"
                          "cd";
    ToUpperNoAccent(control);
    EXPECT_EQ(control, "AB");  // the folding copy ends at a control code
    // The folding copy holds 999 characters, so the last 501 of these 1500 are dropped.
    std::string longText(1500, 'a');
    ToUpperNoAccent(longText);
    EXPECT_EQ(longText, std::string(999, 'A'));
}

TEST(PaymentTextTest, PadRightAndSplitAddress)
{
    EXPECT_EQ(PadRight("abc", 5), "abc  ");
    EXPECT_EQ(PadRight("abcdef", 3), "abc");
    EXPECT_EQ(PadRight("abc", 0), "");

    struct Case {
        const char* address;
        const char* line1;
        const char* line2;
    };
    const Case cases[] = {
        {"Rue 1\r\nCase 2\r\nReste", "Rue 1", "Case 2"},
        {"Rue 1\nCase 2\nReste", "Rue 1", "Case 2"},  // text entered here has no CR
        {"Rue 1", "Rue 1", ""},
        {"Rue 1\rCase 2", "Rue 1", "Case 2"},
    };
    for (const Case& c : cases) {
        std::string line1;
        std::string line2;
        SplitAddress(c.address, line1, line2);
        EXPECT_EQ(line1, c.line1) << c.address;
        EXPECT_EQ(line2, c.line2) << c.address;
    }
}

TEST(PaymentTextTest, AddressLines)
{
    const std::string name = W("Hélène Dupont");
    const std::string address = W("Chemin des Prés 4\nCase postale");
    const std::string town = W("Zürich");

    // Name and town are folded to capitals while the address keeps its case and accents. With
    // three lines only the first address line fits; a fourth makes room for "Case postale".
    EXPECT_EQ(BuildAddressLines(name, address, "8000", town, 20, 0, 3),
              std::string("HELENE DUPONT       ") + W("Chemin des Prés 4   ") + "8000 ZURICH         ");
    EXPECT_EQ(BuildAddressLines(name, address, "8000", town, 20, 0, 4),
              std::string("HELENE DUPONT       ") + W("Chemin des Prés 4   ") + "Case postale        " +
                  "8000 ZURICH         ");
    EXPECT_EQ(BuildAddressLines(name, address, "", town, 12, 0, 3).substr(24), "ZURICH      ");
    // Offset 24 is the start of the third 12-character line. A postal width of 5 turns "800" into
    // "80000", and the town follows without a blank.
    EXPECT_EQ(BuildAddressLines(name, address, "800", town, 12, 5, 3).substr(24), "80000ZURICH ");
    EXPECT_EQ(BuildAddressLines(name, address, "8000", town, 16, 10, 3).substr(32), "8000      ZURICH");

    // A postal width of 40 exceeds the 14-character line, yet the total must stay lines * 14.
    for (int lines : {1, 2, 3, 4, 6}) {
        for (int postal : {0, 4, 12, 40}) {
            const std::string out =
                BuildAddressLines(name + "\nx", address, "8000\r\n", town, 14, postal, lines);
            EXPECT_EQ(out.size(), size_t(lines * 14));
            EXPECT_EQ(out.find_first_of("\r\n"), std::string::npos);
        }
    }
}

TEST(PaymentTextTest, TextLines)
{
    EXPECT_EQ(SplitTextLines("  Salaire mars \r\nBonus\n", 8, 3), "Salaire Bonus           ");
    EXPECT_EQ(SplitTextLines("a\rb", 4, 1), "a b ");
    EXPECT_EQ(SplitTextLines("", 2, 2), "    ");
}

}  // namespace
