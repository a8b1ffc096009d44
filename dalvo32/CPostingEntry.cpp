#include "dalvo32/CPostingEntry.h"

namespace dalvo {

bool IsOpenSide(const std::string& account)
{
    return account.empty() || account == "...";
}

CPostingEntry CPostingEntry::Copy(int32_t uniqueNumber) const
{
    CPostingEntry copy = *this;
    copy.uniqueNumber = uniqueNumber;
    copy.runLink = nullptr;
    copy.series = 0;
    copy.error = 0;
    copy.transferredSeries = 0;
    copy.annulled = 0;
    copy.counterpartState = 0;
    copy.rule = kNoRule;
    return copy;
}

void CPostingEntry::SetCounterpartAmount(Amount value)
{
    amount = value;
    amountText = "(" + WriteAmount(value) + ")";
}

void CPostingEntry::SetAmount(Amount value)
{
    amount = value;
    amountText = WriteAmount(value);
}

bool CPostingEntry::OneSidedDebit() const
{
    return IsOpenSide(credit);
}

bool CPostingEntry::OneSidedCredit() const
{
    return IsOpenSide(debit);
}

}  // namespace dalvo
