#include "duzazore/exchange/DtaRecords.h"

#include "duzazore/core/AccountChecks.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/PaymentText.h"
#include "duzazore/exchange/PaymentFields.h"

namespace {

constexpr int kSegment = 128;

void AddSegment(std::string& out, const std::string& segment)
{
    out += PadRight(segment, kSegment);
    out += "\r\n";
}

std::string Today()
{
    int32_t today = 0;
    GetTodayDayNumber(today);
    return PaymentDate(today);
}

std::string Blanks(int count)
{
    return std::string(size_t(count), ' ');
}

// An IBAN in its normalised form, any other account as it stands.
std::string Normalised(const std::string& account)
{
    std::string text = account;
    CheckIban(text);
    return text;
}

struct OrderAccounts {
    std::string first;
    std::string second;
};

OrderAccounts AccountsOf(const CDTAObject& order)
{
    OrderAccounts accounts;
    if (ParseCompteCCP(accounts.first, order.account) == 0) {
        accounts.second = order.account2;
    } else {
        accounts.first = Normalised(order.account);
        accounts.second = order.account;
    }
    accounts.second = Normalised(accounts.second);
    return accounts;
}

// Positions 21 to 69 of a segment 01: the parts both order types share.
std::string Header01(const CPayerData& payer, const std::string& senderId, int entry, const char* type)
{
    return "00000" + Today() + PadRight(payer.clearing, 7) + senderId + ZeroFilled(entry, 5) + type +
           senderId + ZeroFilled(entry, 11) + PadRight(Normalised(payer.bankAccount), 24);
}

std::string PayeeLines(const CDTAObject& order, int width, int lines)
{
    return BuildAddressLines(order.name, order.address, order.postalCode, order.town, width, 0, lines);
}

void WriteTa827(const CPayerData& payer, const CDTAObject& order, const OrderAccounts& accounts,
                std::string& out, const std::string& senderId, int32_t processingDate, int entry)
{
    AddSegment(out, "01" + PaymentDate(processingDate) + PadRight(order.clearing, 12) +
                        Header01(payer, senderId, entry, order.salaryPayment != 0 ? "82710" : "82700") +
                        Blanks(6) + "CHF" + PadRight(DtaAmount(order.amount), 26));
    AddSegment(out,
               "02" + BuildAddressLines(payer.name, payer.address, payer.postalCode, payer.town, 24, 0, 4));
    const std::string beneficiary = order.account2.empty()
                                        ? PayeeLines(order, 24, 4)
                                        : BuildAddressLines(order.bankName, "", "", order.bankTown, 24, 0, 4);
    AddSegment(out, "03/C/" + PadRight(accounts.first, 27) + beneficiary);
    if (!order.communication.empty())
        AddSegment(out, "04" + SplitTextLines(order.communication, 28, 4));
    if (!order.account2.empty())
        AddSegment(out, "05/C/" + PadRight(accounts.second, 27) + PayeeLines(order, 24, 4));
}

void WriteTa836(const CPayerData& payer, const CDTAObject& order, const OrderAccounts& accounts,
                std::string& out, const std::string& senderId, int32_t processingDate, int entry)
{
    AddSegment(out, "01000000" + Blanks(12) + Header01(payer, senderId, entry, "83610") +
                        PaymentDate(processingDate) + "CHF" + PadRight(DtaAmount(order.amount), 26));
    AddSegment(out, "02" + Blanks(12) +
                        BuildAddressLines(payer.name, payer.address, payer.postalCode, payer.town, 35, 0, 3));
    // A clearing text of more than 6 characters is a bank identifier code.
    const bool bic = order.clearing.size() > 6;
    AddSegment(out, std::string("03") + (bic ? "A" : "D") +
                        PadRight(bic ? order.clearing : order.bankName, 35) +
                        PadRight(bic ? "" : order.bankTown, 35) + PadRight(accounts.second, 34));
    AddSegment(out, "04" + PayeeLines(order, 35, 3));
    AddSegment(out, "05 " + SplitTextLines(order.communication, 35, 3) + "2");
}

}  // namespace

std::string DtaSenderId(const std::string& text)
{
    std::string id = text;
    ToUpperNoAccent(id);
    return PadRight(id, 5);
}

void WriteDtaOrder(const CPayerData& payer, const CDTAObject& order, std::string& out,
                   const std::string& senderId, int32_t processingDate, int& counter)
{
    if (order.amount == Fract64(0))
        return;
    const OrderAccounts accounts = AccountsOf(order);
    std::string iban = accounts.second;
    bool toIban = CheckIban(iban);
    // A Swiss or Liechtenstein IBAN with a clearing number stays domestic.
    if (toIban && order.clearing.size() < 7 && (iban.starts_with("CH") || iban.starts_with("LI")))
        toIban = false;
    if (toIban)
        WriteTa836(payer, order, accounts, out, senderId, processingDate, counter + 1);
    else
        WriteTa827(payer, order, accounts, out, senderId, processingDate, counter + 1);
    ++counter;
}

void WriteDtaTotal(const Fract64& total, std::string& out, const std::string& senderId, int orderCount)
{
    AddSegment(out, "01000000" + Blanks(12) + "00000" + Today() + Blanks(7) + senderId +
                        ZeroFilled(orderCount + 1, 5) + "89000" + PadRight(DtaAmount(total), 75));
}
