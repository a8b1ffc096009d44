#pragma once
// The payment orders of one run of the payment command, in the order they
// were collected, with what the payer's data makes impossible.
#include <vector>

#include "duzazore/exchange/CDTAObject.h"
#include "gralm32/Fract64.h"

class CDTAList {
public:
    int opaeImpossible = 0;  // the payer has no valid postal account
    int dtaImpossible = 0;   // the payer lacks a bank account or a clearing number
    // Why the bank file cannot be written although the payer has a bank
    // account (its IBAN fails its check, the sender id is empty): a message,
    // 0 when it can. dtaImpossible is then set too.
    int dtaError = 0;

    void Add(const CDTAObject& order) { m_orders.push_back(order); }
    void RemoveAll();
    CDTAObject& GetAt(int index) { return m_orders.at(size_t(index)); }
    const CDTAObject& GetAt(int index) const { return m_orders.at(size_t(index)); }
    // All orders, or only those not merged into another.
    int GetCount(bool all) const;

    // Over the orders not merged: number and sum of those marked for each
    // file. Each amount counts rounded to centimes, as the files write it.
    void GetTotals(int& dtaCount, Fract64& dtaTotal, int& opaeCount, Fract64& opaeTotal) const;
    // Over the orders not merged: whether one is marked OPAE, marked DTA,
    // written.
    void GetMarkState(bool& anyOpae, bool& anyDta, bool& anyWritten) const;
    // Whether the order counts as written: itself, or the order it was merged
    // into.
    bool IsWritten(int index) const;

private:
    std::vector<CDTAObject> m_orders;
};
