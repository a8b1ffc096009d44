#pragma once
// The payer's texts of the orders collected, read by the file writers, and
// the running number of the postal files of one payment command.
#include <string>

struct CPayerData {
    std::string postalAccount;
    std::string bankAccount;  // an IBAN or another account text
    std::string clearing;
    std::string name;
    std::string address;  // lines separated by CR LF
    std::string postalCode;
    std::string town;
    int runningNumber = 0;  // 0 to 98; each postal file carries it plus one
};
