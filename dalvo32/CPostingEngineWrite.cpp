// Write: one posting line checked and tied into its multiple entry.
#include <algorithm>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"

namespace dalvo {

namespace {

    constexpr int64_t kLatestDay = 2147483647;
    constexpr int64_t kYearMargin = 366;
    constexpr int kFileConfirmQuestion = 2006;

    // A tab or line end in a text would shift the fields of an exchange line or
    // split it.
    std::string Clean(const std::string& text)
    {
        std::string out = text;
        std::replace_if(
            out.begin(), out.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
        return out;
    }

    std::string WithoutBlanks(const std::string& text)
    {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != ' ' || i == 0)
                out += text[i];
        }
        return out;
    }

    bool WithinTolerance(Amount value, Amount tolerance)
    {
        return value >= -tolerance && value <= tolerance;
    }

}  // namespace

void CPostingEngine::Accumulate(Amount& total, Amount value, int& error)
{
    const std::optional<Amount> sum = AddAmounts(total, value);
    if (sum)
        total = *sum;
    else
        error = kNoAmount;
}

void CPostingEngine::SetError(CPostingEntry& entry, int error)
{
    entry.error = error;
    m_status = error;
}

int CPostingEngine::TargetSlot(Day date, int& error)
{
    const int slot = SlotOfDate(date);
    if (slot >= 0) {
        if (m_slots[size_t(slot)].blocked)
            error = kTargetBlocked;
        return slot;
    }
    // A file recorded without a period is asked about again with the date.
    for (int i = 0; i < kSlotCount && date != 0; ++i) {
        CTargetSlot& s = m_slots[size_t(i)];
        if (!s.Defined() || s.blocked || s.HasPeriod())
            continue;
        const std::string exchangeName = s.exchangeName;
        s.acceptedMissing = 0;
        const int result = FindFile(i, date, kFileConfirmQuestion, false, true);
        if (result == kCancelled)
            return -1;
        if (result != kDone) {
            m_status = result;
            return 0;
        }
        // Series it holds stay in their per-target file.
        if (m_targetsRead.count(exchangeName) != 0)
            s.exchangeName = exchangeName;
        if (s.Holds(date))
            return i;
    }
    int64_t earliest = 0;
    int64_t latest = kLatestDay;
    bool any = false;
    for (const CTargetSlot& s : m_slots) {
        if (!s.Defined() || !s.HasPeriod())
            continue;
        earliest = any ? std::min<int64_t>(earliest, s.from) : s.from;
        latest = any ? std::max<int64_t>(latest, s.to) : s.to;
        any = true;
    }
    // Day 0 is no date: no accounting file covers it, so nobody is asked.
    if (date == 0 || int64_t(date) > latest + kYearMargin || int64_t(date) < earliest - kYearMargin) {
        error = kDateIncorrect;
        return 0;
    }
    const int result = AddSlotInFront(date);
    if (result == kCancelled)
        return -1;
    if (result != kDone)
        m_status = result;
    return 0;
}

void CPostingEngine::CheckAccounts(const CTargetSlot& slot, std::string& debit, std::string& credit,
                                   int& error) const
{
    const int creditStatus = slot.plan.AccountStatus(credit);
    const bool creditFailed = creditStatus != 0;
    if (creditStatus == kUnknown)
        error = kCreditUnknown;
    else if (creditStatus != 0)
        error = kCreditForbidden;
    const int debitStatus = slot.plan.AccountStatus(debit);
    if (debitStatus != 0 && creditFailed)
        error = kBothAccountsUnknown;
    else if (debitStatus == kUnknown)
        error = kDebitUnknown;
    else if (debitStatus != 0)
        error = kDebitForbidden;
}

void CPostingEngine::ReadVat(const std::string& text, CPostingEntry& entry) const
{
    // "code|rate|amount" keeps "code|rate|" with the VAT amount; "code" and
    // "code|x" stay whole.
    entry.vatCode = WithoutBlanks(text);
    const size_t last = entry.vatCode.rfind('|');
    if (last == std::string::npos || entry.vatCode.substr(0, last).find('|') == std::string::npos)
        return;
    entry.vatAmount = ReadAmount(entry.vatCode.substr(last + 1)).value;
    entry.vatCode.erase(last + 1);
}

void CPostingEngine::ReadCurrency(const std::string& text, CPostingEntry& entry) const
{
    entry.currencyCode = WithoutBlanks(text);
    const size_t last = entry.currencyCode.rfind('|');
    if (last == std::string::npos)
        return;
    entry.currencyAmount = ReadAmount(entry.currencyCode.substr(last + 1)).value;
    entry.currencyCode.erase(last);
}

void CPostingEngine::ReadAmountText(const std::string& text, CPostingEntry& entry, bool& counterpart,
                                    int& error)
{
    counterpart = false;
    if (text.compare(0, 3, "...") == 0) {
        counterpart = true;
        m_tolerance = 0;
        m_toleranceSet = false;
        entry.SetAmount(0);
        return;
    }
    const size_t plusMinus = text.find("+/-", 1);
    if (plusMinus != std::string::npos) {
        counterpart = true;
        const ReadAmountResult tolerance = ReadAmount(text.substr(plusMinus + 3));
        const ReadAmountResult given = ReadAmount(text.substr(0, plusMinus));
        if (tolerance.overflow || given.overflow)
            error = kNoAmount;
        m_tolerance = tolerance.value < 0 ? -tolerance.value : tolerance.value;
        m_toleranceSet = true;
        entry.SetAmount(given.value);
        entry.givenAmount = given.value;
        return;
    }
    const ReadAmountResult amount = ReadAmount(text);
    if (!amount.digit || amount.overflow)
        error = kNoAmount;
    entry.SetAmount(amount.value);
    Accumulate(m_runningTotal, amount.value, error);
}

int CPostingEngine::Write(const PostingLine& line)
{
    if (m_status == kCancelled)
        return kCancelled;
    // A file that failed, and was told, takes no more entries: the operation
    // ends with nothing posted, without asking for the file again.
    if (m_status == kFileFailure && m_failureTold)
        return 0;
    int multiple = m_explicitMultiples ? line.multiple : 0;
    auto entry = std::make_unique<CPostingEntry>();
    CPostingEntry& e = *entry;
    std::string debit = Clean(line.debit);
    std::string credit = Clean(line.credit);
    std::string analytic = Clean(line.analytic);
    analytic.erase(std::remove(analytic.begin(), analytic.end(), '\''), analytic.end());
    int error = 0;
    if (debit == credit)
        error = kSameAccount;
    if (multiple != 0 && !IsOpenSide(debit) && !IsOpenSide(credit))
        multiple = 0;
    if (multiple != m_previousMultiple || line.date != m_previousDate)
        ResetPropagation();
    if (m_open.open && m_open.explicitFlag && (multiple != m_previousMultiple || line.date != m_open.date))
        CloseExplicit();
    else if (m_open.open && !m_open.explicitFlag && multiple != 0)
        CloseMultipleEntry();
    m_previousMultiple = multiple;
    m_previousDate = line.date;

    bool counterpart = false;
    ReadAmountText(Clean(line.amount), e, counterpart, error);

    const int slotIndex = TargetSlot(line.date, error);
    if (slotIndex < 0) {
        m_status = kCancelled;
        return kCancelled;
    }
    CTargetSlot& slot = m_slots[size_t(slotIndex)];
    ++slot.newEntries;
    CheckAccounts(slot, debit, credit, error);
    if (slot.plan.CheckAnalytic(analytic) != 0)
        error = kAnalyticUnknown;

    e.date = line.date;
    e.periodDate = line.date;
    e.debit = debit;
    e.credit = credit;
    e.fullDebit = debit;
    e.fullCredit = credit;
    e.piece = Clean(line.piece);
    e.label = Clean(line.label);
    ReadVat(Clean(line.vat), e);
    ReadCurrency(Clean(line.currency), e);
    e.analytic = analytic;
    e.periodText = Clean(line.period);
    e.key1 = line.key1;
    e.key2 = line.key2;
    e.codeCount = std::clamp(line.codes != nullptr ? line.codeCount : 0, 0, kMaxCodes);
    std::copy(line.codes, line.codes + e.codeCount, e.codes.begin());
    e.series = m_nextSeries;
    e.targetKey = slot.key;
    e.uniqueNumber = m_uniqueCounter++;
    m_hasVat = m_hasVat || !e.vatCode.empty();
    m_hasCurrency = m_hasCurrency || !e.currencyCode.empty();
    m_hasAnalytic = m_hasAnalytic || !e.analytic.empty();
    m_hasPeriod = m_hasPeriod || !e.periodText.empty();

    if (multiple != 0)
        JoinExplicit(e, counterpart, error);
    else
        JoinAutomatic(e, counterpart, error);

    e.error = error;
    e.runLink = m_lastAppended;
    m_pending.push_back(std::move(entry));
    m_lastAppended = &e;
    Propagate(e);
    ++m_entriesWritten;
    if (error != 0)
        m_status = error;
    if (m_status == kNothingNew)
        m_status = kDone;
    return kDone;
}

void CPostingEngine::MarkLastEntry(int error)
{
    if (m_pending.empty())
        return;
    SetError(*m_pending.back(), error);
}

void CPostingEngine::JoinExplicit(CPostingEntry& e, bool counterpart, int& error)
{
    if (!m_open.open) {
        m_open = OpenEntry();
        m_open.open = true;
        m_open.explicitFlag = true;
        m_open.number = ++m_groupCounter;
        m_open.date = e.date;
    }
    if (!IsOpenSide(e.debit)) {
        Accumulate(m_open.sum, -e.amount, error);
        Accumulate(m_runningTotal, -e.amount, error);
    } else {
        Accumulate(m_open.sum, e.amount, error);
    }
    JoinOpenEntry(e, counterpart, error);
}

void CPostingEngine::JoinOpenEntry(CPostingEntry& e, bool counterpart, int& error)
{
    e.groupNumber = m_open.number;
    m_open.last = &e;
    if (counterpart) {
        if (m_open.counterpart != nullptr)
            error = kSecondCounterpart;
        else
            m_open.counterpart = &e;
    }
}

void CPostingEngine::CloseExplicit()
{
    if (!m_open.open || !m_open.explicitFlag)
        return;
    if (m_open.counterpart != nullptr) {
        CPostingEntry& c = *m_open.counterpart;
        Amount value = c.debit == "..." ? -m_open.sum : m_open.sum;
        if (m_toleranceSet && !WithinTolerance(value, m_tolerance))
            SetError(c, kOutsideTolerance);
        int overflow = 0;
        Accumulate(value, c.givenAmount, overflow);
        c.SetCounterpartAmount(value);
        Accumulate(m_runningTotal, value, overflow);
        if (overflow != 0)
            SetError(c, overflow);
    } else if (m_open.sum != 0 && m_open.last != nullptr) {
        SetError(*m_open.last, kUnbalanced);
    }
    m_open = OpenEntry();
}

void CPostingEngine::CloseMultipleEntry()
{
    if (!m_explicitMultiples || !m_open.open)
        return;
    if (m_open.explicitFlag) {
        CloseExplicit();
        return;
    }
    if (m_open.last != nullptr)
        SetError(*m_open.last, kNoCounterpart);
    m_open = OpenEntry();
}

void CPostingEngine::JoinAutomatic(CPostingEntry& e, bool counterpart, int& error)
{
    const bool debitLine = e.OneSidedDebit();
    const bool creditLine = !debitLine && e.OneSidedCredit();
    if (!debitLine && !creditLine) {
        // A simple entry leaves an open one-sided group without counterpart.
        if (m_open.open && m_open.last != nullptr)
            SetError(*m_open.last, kNoCounterpart);
        m_open = OpenEntry();
        return;
    }
    if (IsOpenSide(e.debit) && IsOpenSide(e.credit))
        error = kNoCounterpart;
    if (m_open.open && m_open.debitSide != debitLine) {
        CloseAutomatic(e, counterpart, error);
        return;
    }
    if (!m_open.open) {
        m_open = OpenEntry();
        m_open.open = true;
        m_open.debitSide = debitLine;
        m_open.number = ++m_groupCounter;
        m_open.date = e.date;
    } else if (e.date != m_open.date) {
        error = kDatesDiffer;
    }
    Accumulate(m_open.sum, e.amount, error);
    JoinOpenEntry(e, counterpart, error);
}

void CPostingEngine::CloseAutomatic(CPostingEntry& e, bool counterpart, int& error)
{
    e.groupNumber = m_open.number;
    if (counterpart) {
        if (m_open.counterpart != nullptr)
            error = kSecondCounterpart;
        Amount deviation = 0;
        int overflow = 0;
        Accumulate(deviation, e.givenAmount, overflow);
        Accumulate(deviation, -m_open.sum, overflow);
        if (m_toleranceSet && (overflow != 0 || !WithinTolerance(deviation, m_tolerance)))
            error = kOutsideTolerance;
        e.SetCounterpartAmount(m_open.sum);
    }
    Accumulate(m_runningTotal, -e.amount, error);
    if (e.date != m_open.date)
        error = kDatesDiffer;
    if (m_open.counterpart != nullptr) {
        CPostingEntry& c = *m_open.counterpart;
        Amount value = e.amount;
        int overflow = 0;
        Accumulate(value, -m_open.sum, overflow);
        if (m_toleranceSet && (overflow != 0 || !WithinTolerance(value, m_tolerance)))
            SetError(c, kOutsideTolerance);
        Accumulate(value, c.givenAmount, overflow);
        c.SetCounterpartAmount(value);
        Accumulate(m_runningTotal, value, overflow);
    } else if (e.amount != m_open.sum) {
        error = kUnbalanced;
    }
    m_open = OpenEntry();
}

void CPostingEngine::ResetPropagation()
{
    m_balance = 0;
    m_debitRun = 0;
    m_creditRun = 0;
}

void CPostingEngine::Propagate(CPostingEntry& e)
{
    const bool debitLine = e.OneSidedDebit();
    const bool creditLine = !debitLine && e.OneSidedCredit();
    if (!debitLine && !creditLine) {
        m_debitRun = 0;
        m_creditRun = 0;
        e.groupNumber = 0;
        return;
    }
    m_balance = AddAmounts(m_balance, creditLine ? e.amount : -e.amount).value_or(m_balance);
    if (m_debitRun > 1 || m_creditRun > 1 || (m_debitRun != 0 && m_creditRun != 0)) {
        e.counterpartState = kBothSidesRun;
        e.groupAnalytic.clear();
        e.groupVatCode.clear();
        for (CPostingEntry* p = e.runLink; p != nullptr; p = p->runLink) {
            p->fullDebit.clear();
            p->fullCredit.clear();
            p->groupAnalytic.clear();
            p->groupVatCode.clear();
            p->counterpartState = 0;
            p->groupNumber = e.groupNumber;
        }
        ++m_creditRun;
        return;
    }
    int32_t& ownRun = creditLine ? m_creditRun : m_debitRun;
    int32_t& otherRun = creditLine ? m_debitRun : m_creditRun;
    if (otherRun == 0) {
        if (ownRun == 0) {
            ownRun = 1;
            e.runLink = nullptr;
        }
        return;
    }
    // The line closes a run of the other side: its account goes to them.
    e.groupAnalytic = e.analytic;
    e.groupVatCode = e.vatCode;
    for (CPostingEntry* p = e.runLink; p != nullptr; p = p->runLink) {
        if (creditLine)
            p->fullCredit = e.credit;
        else
            p->fullDebit = e.debit;
        p->groupAnalytic = e.groupAnalytic;
        p->groupVatCode = e.groupVatCode;
    }
    otherRun = e.groupNumber != 0 ? otherRun + 1 : 0;
    e.counterpartState = kHandedToRun;
}

}  // namespace dalvo
