#include "duzazore/exchange/CheckPayee.h"

#include <string>

#include "duzazore/core/AccountChecks.h"

namespace {

bool BadIban(const std::string& account)
{
    return LooksLikeIban(account) && CheckIbanText(account) != IbanStatus::Valid;
}

}  // namespace

int CheckPayee(const CDTAObject& order)
{
    // Checked first: a bank IBAN that fails its check has no clearing number
    // and is no postal account either.
    if (BadIban(order.account) || BadIban(order.account2))
        return kMsgBadPayeeIban;
    if (!order.clearing.empty()) {
        if (order.account.empty())
            return kMsgNoPayeeAccount;
    } else {
        std::string form;
        if (order.account.size() != 5 && ParseCompteCCP(form, order.account) != 0)
            return kMsgNotCcp;
    }
    if (order.postalCode.empty())
        return order.town.empty() ? kMsgNoPayeeCodeAndTown : kMsgNoPayeePostalCode;
    if (order.town.empty())
        return kMsgNoPayeeTown;
    return 0;
}
