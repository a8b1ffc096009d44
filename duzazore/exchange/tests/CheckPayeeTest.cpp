#include "duzazore/exchange/CheckPayee.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckPayeeTest, Cases)
{
    struct Case {
        const char* account;
        const char* clearing;
        const char* code;
        const char* town;
        int result;
    } cases[] = {
        {"CH56 0483 5012 3456 7800 9", "4835", "2800", "Delemont", 0},
        {"", "4835", "2800", "Delemont", kMsgNoPayeeAccount},
        // What is missing, exactly: the town alone is not "the address".
        {"CH56 0483 5012 3456 7800 9", "4835", "", "Delemont", kMsgNoPayeePostalCode},
        {"CH56 0483 5012 3456 7800 9", "4835", "2800", "", kMsgNoPayeeTown},
        {"CH56 0483 5012 3456 7800 9", "4835", "", "", kMsgNoPayeeCodeAndTown},
        // An IBAN whose check digits or length are wrong is never paid.
        {"CH56 0483 5012 3456 7800 8", "4835", "2800", "Delemont", kMsgBadPayeeIban},
        {"CH56 0483 5012 3456 7800", "4835", "2800", "Delemont", kMsgBadPayeeIban},
        {"123.456-78", "4835", "2800", "Delemont", 0},  // a bank's own account number
        {"80-2-2", "", "2800", "Delemont", 0},
        {"12345", "", "2800", "Delemont", 0},  // a 5-character account passes
        {"80-2-3", "", "2800", "Delemont", 41098},
        {"CH56 0483 5012 3456 7800 9", "", "2800", "Delemont", 41098},
    };
    for (const Case& c : cases) {
        CDTAObject order;
        order.account = c.account;
        order.clearing = c.clearing;
        order.postalCode = c.code;
        order.town = c.town;
        EXPECT_EQ(CheckPayee(order), c.result) << c.account << " " << c.clearing << " " << c.town;
    }
}

}  // namespace
