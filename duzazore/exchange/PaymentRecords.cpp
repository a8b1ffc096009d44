#include "duzazore/exchange/PaymentRecords.h"

#include "duzazore/exchange/DtaRecords.h"
#include "duzazore/exchange/OpaeRecords.h"
#include "duzazore/exchange/PaymentFields.h"

int WritePaymentRecords(CPayerData& payer, const CDTAList& list, PaymentKind kind, std::string& out,
                        const std::string& senderId, int32_t processingDate, int& orderCount, Fract64& total)
{
    orderCount = 0;
    total = Fract64();
    if (list.GetCount(true) == 0)
        return 1;
    if (kind == PaymentKind::Opae && WriteOpaeHeader(payer, out, processingDate) != 0)
        return 1;
    int64_t centimes = 0;
    for (int i = 0; i < list.GetCount(true); ++i) {
        const CDTAObject& order = list.GetAt(i);
        const int before = orderCount;
        if (kind == PaymentKind::Dta && order.dta != 0)
            WriteDtaOrder(payer, order, out, senderId, processingDate, orderCount);
        else if (kind == PaymentKind::Opae && order.opae != 0 &&
                 WriteOpaeOrder(payer, order, out, processingDate, orderCount) != 0)
            return 1;
        if (orderCount != before)
            centimes += RoundToCentimes(order.amount);
    }
    total = Fract64(centimes, 2);
    if (kind == PaymentKind::Dta)
        WriteDtaTotal(total, out, senderId, orderCount);
    else if (WriteOpaeTotal(payer, total, out, processingDate, orderCount) != 0)
        return 1;
    return 0;
}
