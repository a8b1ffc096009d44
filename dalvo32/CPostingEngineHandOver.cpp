// The hand-over of a slot's entries into a series: grouped copies under the
// grouping rules, counterpart lines, and neighbours merged.
#include <algorithm>

#include "dalvo32/CPostingEngine.h"

namespace dalvo {

namespace {

    using EntryList = std::vector<std::unique_ptr<CPostingEntry>>;

    bool SameGroupingKey(const CPostingEntry& a, const CPostingEntry& b)
    {
        // The currency amount is part of the key because grouping adds up only the amount and the
        // VAT amount: two lines of 100 and 200 in one currency stay apart.
        return a.rule == b.rule && a.periodDate == b.periodDate && a.vatCode == b.vatCode &&
               a.currencyCode == b.currencyCode && a.currencyAmount == b.currencyAmount;
    }

    // Equal but for the amount and the accounts.
    bool SameButAccounts(const CPostingEntry& a, const CPostingEntry& b)
    {
        return a.piece == b.piece && a.label == b.label && a.vatCode == b.vatCode &&
               a.vatAmount == b.vatAmount && a.date == b.date && a.groupNumber == b.groupNumber &&
               a.currencyCode == b.currencyCode && a.periodText == b.periodText && a.analytic == b.analytic;
    }

    // Searches the whole list, not just the neighbours, so a third line of the group standing
    // elsewhere still prevents the merge.
    bool OnlyLinesOfGroup(const EntryList& list, size_t first, size_t second)
    {
        const int32_t group = list[first]->groupNumber;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i != first && i != second && list[i]->groupNumber == group)
                return false;
        }
        return true;
    }

    // The first two lines of a multiple entry, one open on each side, that can
    // be one simple entry.
    bool MergesIntoSimple(const CPostingEntry& a, const CPostingEntry& b)
    {
        const bool opposite =
            (a.debit == "..." && b.credit == "...") || (a.credit == "..." && b.debit == "...");
        // The test is lopsided because the merged entry keeps a's VAT and analytic fields: b's may
        // be empty, but when only a's are empty the merge is refused, as b's would be lost.
        return opposite && a.amount == b.amount && a.piece == b.piece && a.label == b.label &&
               a.date == b.date && a.currencyCode == b.currencyCode && a.currencyAmount == b.currencyAmount &&
               a.periodText == b.periodText &&
               ((a.vatCode == b.vatCode && a.vatAmount == b.vatAmount) || b.vatCode.empty()) &&
               (a.analytic == b.analytic || b.analytic.empty());
    }

}  // namespace

// Rebuilds the slot's grouped entries for one series from the sorted source entries, which are
// marked but otherwise left as they are. Running it again for the same series replaces the earlier
// result. The slot index must be in range; it is not checked here.
void CPostingEngine::HandOver(int slotIndex, int32_t series)
{
    CTargetSlot& slot = m_slots[size_t(slotIndex)];
    EntryList earlier;
    // Only grouped entries of a lower, non-zero series are kept. The others, including those of an
    // earlier run for this series, go when the slot's list is replaced below.
    for (auto& e : slot.grouped) {
        if (e->transferredSeries != 0 && e->transferredSeries < series)
            earlier.push_back(std::move(e));
    }
    EntryList work;
    for (CPostingEntry* e : m_sorted) {
        // Entries already handed to this series (for a look before posting)
        // are handed over again.
        if (SlotOfKey(e->targetKey) != slotIndex ||
            (e->transferredSeries != 0 && e->transferredSeries != series))
            continue;
        // An entry whose account went to its run gets no copy, since InsertCounterparts writes a
        // summed line for it, but it is still marked with the series. A zero amount is likewise
        // marked without a copy, while an annulled entry that reaches the inner test stays
        // unmarked.
        if (e->counterpartState != kHandedToRun) {
            if (e->annulled)
                continue;
            if (e->amount != 0)
                AddGroupedCopy(work, *e, series);
        }
        e->transferredSeries = series;
    }
    EntryList fresh;
    for (auto& copy : work)
        PlaceOneSided(fresh, std::move(copy));
    // Runs must be complete and contiguous by now, because each counterpart sums the neighbouring
    // lines up to the first that differs.
    InsertCounterparts(slotIndex, fresh, series);
    Compact(fresh);
    for (auto& c : fresh) {
        // Turned round only after Compact, which adds and subtracts signed amounts. For example,
        // -50 with debit A and credit B becomes 50 with debit B and credit A.
        if (m_explicitMultiples && c->amount < 0) {
            std::swap(c->debit, c->credit);
            std::swap(c->fullDebit, c->fullCredit);
            c->SetCounterpartAmount(-c->amount);
        }
        // Set last, since PlaceOneSided gathers only lines whose transferred series is still 0.
        c->transferredSeries = series;
    }
    slot.grouped = std::move(earlier);
    for (auto& c : fresh)
        slot.grouped.push_back(std::move(c));
}

// Copies one source entry into the work list and, under a grouping rule, folds the matching copies
// already there into it. The result goes to the end, so a grouped line stands where its latest
// member came.
void CPostingEngine::AddGroupedCopy(EntryList& work, const CPostingEntry& entry, int32_t series)
{
    auto copy = std::make_unique<CPostingEntry>(entry.Copy(m_uniqueCounter++));
    copy->series = series;
    copy->rule = entry.fullDebit.empty() ? kNoRule : m_grouping.FirstGroupingRule(entry);
    if (m_kind == kPayrollKind && m_postingDate != 0)
        copy->date = m_postingDate;
    // Needs the final date and rule, and must come before the scan below, which compares period
    // dates.
    copy->periodDate = m_grouping.PeriodDate(copy->date, copy->rule);
    const CGroupingRule* rule = m_grouping.Rule(copy->rule);
    if (rule != nullptr) {
        // Grouping works on the full accounts, and clearing the group number keeps PlaceOneSided
        // from treating the copy as part of a multiple entry.
        copy->debit = copy->fullDebit;
        copy->credit = copy->fullCredit;
        copy->groupNumber = 0;
        // Only a copy under a rule gathers others: the payroll's lines of one
        // account pair without a rule keep their own piece and label.
        bool absorbed = false;
        for (auto it = work.begin(); it != work.end();) {
            CPostingEntry& other = **it;
            // Without a valid total for both amounts the two lines stay separate, so no sum is cut
            // short.
            const std::optional<Amount> amount = AddAmounts(copy->amount, other.amount);
            const std::optional<Amount> vat = AddAmounts(copy->vatAmount, other.vatAmount);
            if (!SameGroupingKey(other, *copy) || other.fullDebit != copy->fullDebit ||
                other.fullCredit != copy->fullCredit || !amount || !vat) {
                ++it;
                continue;
            }
            copy->amount = *amount;
            copy->vatAmount = *vat;
            copy->date = std::max(copy->date, other.date);
            absorbed = true;
            it = work.erase(it);
        }
        // A copy that gathered nothing keeps its own label and piece; the rule's texts are for
        // sums.
        if (absorbed) {
            copy->SetAmount(copy->amount);
            copy->label = rule->label;
            if (!rule->piece.empty())
                copy->piece = rule->piece;
        }
    }
    work.push_back(std::move(copy));
}

// Decides which side of the copy is left open and places it directly after the last line of its
// run, or at the end if there is none. The full accounts stay untouched, as InsertCounterparts
// needs them to find the hidden side.
void CPostingEngine::PlaceOneSided(EntryList& fresh, std::unique_ptr<CPostingEntry> copy)
{
    const int oneSided = m_grouping.FirstOneSidedRule(*copy);
    if (const CGroupingRule* rule = m_grouping.Rule(oneSided)) {
        if (NamesAccounts(rule->debit))
            copy->credit = "...";
        else
            copy->debit = "...";
        copy->rule = oneSided;
    } else if (copy->groupNumber != 0) {
        // Gives each multiple entry a rule number of its own, so its lines form a run without a
        // grouping rule; CounterpartLine subtracts the base again to get the group.
        copy->rule = kEntryRuleBase + copy->groupNumber;
    }
    // Worked out again because the rule may have changed since AddGroupedCopy.
    copy->periodDate = m_grouping.PeriodDate(copy->date, copy->rule);
    if (copy->rule == kNoRule) {
        fresh.push_back(std::move(copy));
        return;
    }
    const CGroupingRule* rule = m_grouping.Rule(copy->rule);
    // Refers to the entry itself, not to the pointer, so it stays valid after the copy is moved
    // into the list.
    const CPostingEntry& placed = *copy;
    const auto sameRun = [&](const CPostingEntry& other) {
        return other.transferredSeries == 0 && SameGroupingKey(other, placed) &&
               (rule == nullptr || !NamesAccounts(rule->debit) || other.fullDebit == placed.fullDebit) &&
               (rule == nullptr || !NamesAccounts(rule->credit) || other.fullCredit == placed.fullCredit);
    };
    size_t last = fresh.size();
    Day latest = copy->date;
    for (size_t i = 0; i < fresh.size(); ++i) {
        if (sameRun(*fresh[i])) {
            last = i;
            latest = std::max(latest, fresh[i]->date);
        }
    }
    if (last == fresh.size()) {
        fresh.push_back(std::move(copy));
        return;
    }
    fresh.insert(fresh.begin() + std::ptrdiff_t(last) + 1, std::move(copy));
    // The whole run takes its latest date: lines of the 3rd and the 17th both end on the 17th.
    for (auto& other : fresh) {
        if (sameRun(*other))
            other->date = latest;
    }
}

// Builds the line that balances a run: the run's shared account on the side its lines leave open,
// "..." on the other, and their sum as amount.
std::unique_ptr<CPostingEntry> CPostingEngine::CounterpartLine(int slot, const CPostingEntry& first,
                                                               Amount sum, bool creditSide, int32_t series)
{
    auto line = std::make_unique<CPostingEntry>(first.Copy(m_uniqueCounter++));
    line->series = series;
    line->rule = first.rule;
    line->counterpartState = kHandedToRun;
    line->debit = creditSide ? "..." : first.fullDebit;
    line->credit = creditSide ? first.fullCredit : "...";
    line->SetAmount(sum);
    line->vatCode.clear();
    line->vatAmount = 0;
    line->analytic.clear();
    line->periodText.clear();
    if (const CGroupingRule* rule = m_grouping.Rule(first.rule)) {
        line->label = rule->label;
        if (!rule->piece.empty())
            line->piece = rule->piece;
        return line;
    }
    // A multiple entry's counterpart takes its texts from the entry's line
    // that gave its account to the others.
    const int32_t group = first.rule - kEntryRuleBase;
    for (const auto& e : m_pending) {
        if (e->groupNumber == group && e->counterpartState != 0 && SlotOfKey(e->targetKey) == slot) {
            line->piece = e->piece;
            line->label = e->label;
            line->vatCode = e->vatCode;
            line->vatAmount = e->vatAmount;
            line->currencyCode = e->currencyCode;
            line->currencyAmount = e->currencyAmount;
            line->analytic = e->analytic;
            line->periodText = e->periodText;
            break;
        }
    }
    return line;
}

// Lines of 100 and 250 with an open credit side and the same full credit account C are followed by
// one line of 350 with debit "..." and credit C.
void CPostingEngine::InsertCounterparts(int slot, EntryList& fresh, int32_t series)
{
    for (size_t i = 0; i < fresh.size(); ++i) {
        const CPostingEntry& first = *fresh[i];
        const bool creditSide = first.credit == "..." && !IsOpenSide(first.fullCredit);
        const bool debitSide = !creditSide && first.debit == "..." && !IsOpenSide(first.fullDebit);
        if (first.rule == kNoRule || (!creditSide && !debitSide))
            continue;
        Amount sum = 0;
        size_t end = i;
        for (; end < fresh.size(); ++end) {
            const CPostingEntry& e = *fresh[end];
            const bool sameSide = creditSide ? e.credit == "..." && e.fullCredit == first.fullCredit
                                             : e.debit == "..." && e.fullDebit == first.fullDebit;
            // When the total cannot be formed the run ends here, and the remaining lines start
            // another with its own counterpart.
            const std::optional<Amount> total = AddAmounts(sum, e.amount);
            if (e.rule != first.rule || e.periodDate != first.periodDate || !sameSide || !total)
                break;
            sum = *total;
        }
        fresh.insert(fresh.begin() + std::ptrdiff_t(end),
                     CounterpartLine(slot, first, sum, creditSide, series));
        // Steps past the new counterpart, which is itself open on one side and could otherwise be
        // taken as the start of a run.
        i = end;
    }
}

// Folds each line into the one before it where possible. The index stays put after a merge, so the
// result is tried against the next neighbour too.
void CPostingEngine::Compact(EntryList& fresh) const
{
    for (size_t i = 0; i + 1 < fresh.size();) {
        CPostingEntry& a = *fresh[i];
        const CPostingEntry& b = *fresh[i + 1];
        const bool same = a.debit == b.debit && a.credit == b.credit;
        const bool crossed = a.debit == b.credit && a.credit == b.debit;
        std::optional<Amount> amount;
        // Crossed accounts are subtracted: 100 from A to B, then 30 from B to A, leaves 70. In the
        // other order it leaves -70, which HandOver may turn round.
        if ((same || crossed) && SameButAccounts(a, b))
            amount = same ? AddAmounts(a.amount, b.amount) : AddAmounts(a.amount, -b.amount);
        if (amount) {
            a.SetAmount(*amount);
        } else if (a.groupNumber != 0 && a.groupNumber == b.groupNumber &&
                   OnlyLinesOfGroup(fresh, i, i + 1) && MergesIntoSimple(a, b)) {
            // Fills the open side from the second line: "..."/B and A/"..." of 100 each become A/B
            // of 100, no longer a multiple entry.
            if (a.debit == "...")
                a.debit = b.debit;
            else
                a.credit = b.credit;
            a.groupNumber = 0;
        } else {
            ++i;
            continue;
        }
        fresh.erase(fresh.begin() + std::ptrdiff_t(i) + 1);
    }
}

}  // namespace dalvo
