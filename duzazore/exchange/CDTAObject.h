#pragma once
// One payment order of a period: the payee, the accounts credited, the amount
// and the order's state in the list the user reviews before writing a file.
#include <string>

#include "gralm32/Fract64.h"

struct CDTAObject {
    // Values of link besides a merge link -(k + 1).
    static constexpr int kNotWritten = 0;
    static constexpr int kWrittenDta = 1;
    static constexpr int kWrittenOpae = 2;

    int employee = 0;
    std::string name;
    std::string address;  // lines separated by CR LF
    std::string postalCode;
    std::string town;
    std::string account;   // bank account, or postal account
    std::string account2;  // bank account reached through the bank's postal account
    std::string clearing;  // empty for a postal payment
    std::string bankName;
    std::string bankTown;
    Fract64 amount;  // 0 for an order merged into another
    std::string communication;
    int salaryPayment = 1;
    int opae = 0;
    int dta = 0;
    int alreadyPaid = 0;
    int link = kNotWritten;
    int error = 0;  // 0, or the message of CheckPayee

    bool IsMerged() const { return link < 0; }
    // The position of the order it was merged into.
    int MergedInto() const { return -link - 1; }
};
