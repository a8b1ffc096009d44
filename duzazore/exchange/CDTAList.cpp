#include "duzazore/exchange/CDTAList.h"

#include "duzazore/exchange/PaymentFields.h"

void CDTAList::RemoveAll()
{
    m_orders.clear();
    opaeImpossible = 0;
    dtaImpossible = 0;
}

int CDTAList::GetCount(bool all) const
{
    // All orders is the list's size: loops over the orders ask it each turn.
    if (all)
        return int(m_orders.size());
    int count = 0;
    for (const CDTAObject& order : m_orders)
        if (all || !order.IsMerged())
            ++count;
    return count;
}

void CDTAList::GetTotals(int& dtaCount, Fract64& dtaTotal, int& opaeCount, Fract64& opaeTotal) const
{
    dtaCount = opaeCount = 0;
    int64_t dtaCentimes = 0;
    int64_t opaeCentimes = 0;
    for (const CDTAObject& order : m_orders) {
        if (order.IsMerged())
            continue;
        if (order.dta != 0) {
            ++dtaCount;
            dtaCentimes += RoundToCentimes(order.amount);
        }
        if (order.opae != 0) {
            ++opaeCount;
            opaeCentimes += RoundToCentimes(order.amount);
        }
    }
    dtaTotal = Fract64(dtaCentimes, 2);
    opaeTotal = Fract64(opaeCentimes, 2);
}

void CDTAList::GetMarkState(bool& anyOpae, bool& anyDta, bool& anyWritten) const
{
    anyOpae = anyDta = anyWritten = false;
    for (const CDTAObject& order : m_orders) {
        if (order.IsMerged())
            continue;
        anyOpae = anyOpae || order.opae != 0;
        anyDta = anyDta || order.dta != 0;
        anyWritten = anyWritten || order.link > 0;
    }
}

bool CDTAList::IsWritten(int index) const
{
    const CDTAObject& order = GetAt(index);
    if (order.IsMerged())
        return GetAt(order.MergedInto()).link > 0;
    return order.link > 0;
}
