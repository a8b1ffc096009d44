#include "duzazore/exchange/OpaeRecords.h"

#include <cstdlib>

#include "duzazore/core/AccountChecks.h"
#include "duzazore/core/PaymentText.h"
#include "duzazore/exchange/PaymentFields.h"
#include "kestrom/CommonData.h"

namespace {

constexpr size_t kRecord = 700;

void AddRecord(std::string& out, const std::string& record)
{
    out += PadRight(record, int(kRecord));
    out += "\r\n";
}

// The next running number: one more than the last, or than the shared one.
int NextRunningNumber(int inMemory)
{
    int next = (inMemory + 1) % 99;
    const std::string stored = GetCommonData(kOpaeNumberKey, kOpaeNumberFile).c_str();
    char* end = nullptr;
    const long shared = std::strtol(stored.c_str(), &end, 10);
    if (!stored.empty() && end != stored.c_str() && *end == '\0') {
        if (shared == 98)
            next = 0;
        else if (shared >= 1 && shared <= 97)
            next = int(shared) + 1;
    }
    SetCommonData(kOpaeNumberKey, std::to_string(next).c_str(), kOpaeNumberFile);
    return next;
}

// The clearing field of a bank order: a bank identifier code as it stands,
// a clearing number after two blanks and followed by zeros, in 8 characters.
std::string ClearingField(const std::string& clearing)
{
    if (clearing.size() >= 7)
        return clearing;
    return ("  " + clearing + "00000000").substr(0, 8);
}

// The bank's block: its name and its "code town" text.
std::string BankLines(const CDTAObject& order)
{
    const size_t blank = order.bankTown.find(' ');
    const std::string code = blank == std::string::npos ? "" : order.bankTown.substr(0, blank);
    const std::string town = blank == std::string::npos ? order.bankTown : order.bankTown.substr(blank + 1);
    return BuildAddressLines(order.bankName, "", code, town, 35, 10, 4);
}

}  // namespace

int BuildOpaeControl(const CPayerData& payer, std::string& record, int counter, int32_t processingDate,
                     const char* type)
{
    std::string account;
    if (ParseCompteCCP(account, payer.postalAccount) != 0)
        return 1;
    record = "036" + PaymentDate(processingDate) + "000001" + account + account +
             ZeroFilled(payer.runningNumber + 1, 2) + type + ZeroFilled(counter + 1, 6) + "0000000";
    return 0;
}

int WriteOpaeHeader(CPayerData& payer, std::string& out, int32_t processingDate)
{
    std::string account;
    if (ParseCompteCCP(account, payer.postalAccount) != 0)
        return 1;
    payer.runningNumber = NextRunningNumber(payer.runningNumber);
    std::string record;
    BuildOpaeControl(payer, record, -1, processingDate, "00");
    AddRecord(out, record);
    return 0;
}

int WriteOpaeOrder(const CPayerData& payer, const CDTAObject& order, std::string& out, int32_t processingDate,
                   int& counter)
{
    if (order.amount == Fract64(0))
        return 0;
    std::string postalForm;
    bool postal = ParseCompteCCP(postalForm, order.account) == 0;
    std::string account = postal ? order.account2 : order.account;
    bool foreign = false;
    if (CheckIban(account)) {
        foreign = !account.starts_with("CH") && !account.starts_with("LI");
        postal = postal && !foreign;
    }
    if (!postal && order.clearing.empty())
        return 1;
    std::string record;
    if (BuildOpaeControl(payer, record, counter, processingDate, postal ? "22" : foreign ? "37" : "27") != 0)
        return 1;
    const std::string payee =
        BuildAddressLines(order.name, order.address, order.postalCode, order.town, 35, 10, 4);
    const bool payeeFirst = postal && order.bankTown.empty();
    record += "CHF" + OpaeAmount(order.amount) + " CHF" + (foreign ? account.substr(0, 2) : "CH") +
              PadRight(postal ? postalForm : ClearingField(order.clearing), 15) + PadRight(account, 35) +
              (payeeFirst ? payee : BankLines(order)) + (payeeFirst ? std::string(140, ' ') : payee) +
              SplitTextLines(order.communication, 35, 4) + "    " +
              BuildAddressLines(payer.name, payer.address, payer.postalCode, payer.town, 35, 10, 4);
    AddRecord(out, record);
    ++counter;
    return 0;
}

int WriteOpaeTotal(const CPayerData& payer, const Fract64& total, std::string& out, int32_t processingDate,
                   int orderCount)
{
    std::string record;
    if (BuildOpaeControl(payer, record, orderCount, processingDate, "97") != 0)
        return 1;
    record += "CHF" + ZeroFilled(orderCount, 6) + OpaeAmount(total) + std::string(308, '0');
    AddRecord(out, record);
    return 0;
}
