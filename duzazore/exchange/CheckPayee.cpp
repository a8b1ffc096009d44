#include "duzazore/exchange/CheckPayee.h"

#include <string>

#include "duzazore/core/AccountChecks.h"

int CheckPayee(const CDTAObject& order)
{
    if (!order.clearing.empty()) {
        if (order.account.empty())
            return kMsgNoPayeeAccount;
    } else {
        std::string form;
        if (order.account.size() != 5 && ParseCompteCCP(form, order.account) != 0)
            return kMsgNotCcp;
    }
    if (order.postalCode.empty() || order.town.empty())
        return kMsgNoPayeeAddress;
    return 0;
}
