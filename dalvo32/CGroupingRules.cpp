#include "dalvo32/CGroupingRules.h"

#include "dalvo32/Periods.h"
#include "dalvo32/TextCompare.h"
#include "dalvo32/WildcardMatch.h"

namespace dalvo {

namespace {

    template <typename T> int CompareValues(const T& a, const T& b)
    {
        return a < b ? -1 : b < a ? 1 : 0;
    }

    int CompareBy(int key, const CPostingEntry& a, const CPostingEntry& b)
    {
        switch (key) {
        case kSortDate:
            return CompareValues(a.date, b.date);
        case kSortDebit:
            return Compare(a.fullDebit, b.fullDebit);
        case kSortCredit:
            return Compare(a.fullCredit, b.fullCredit);
        case kSortPiece:
            return Compare(a.piece, b.piece);
        case kSortLabel:
            return Compare(a.label, b.label);
        case kSortAmount:
            return CompareValues(a.amount, b.amount);
        case kSortKey1:
            return CompareValues(a.key1, b.key1);
        case kSortKey2:
            return CompareValues(a.key2, b.key2);
        default:
            return 0;
        }
    }

}  // namespace

bool NamesAccounts(const std::string& pattern)
{
    return !pattern.empty() && pattern != "*" && pattern != "...";
}

bool CGroupingRule::GroupsEntry(const CPostingEntry& entry) const
{
    if (debit == "..." || credit == "...")
        return false;
    if (!NamesAccounts(debit) && !NamesAccounts(credit))
        return false;
    if (NamesAccounts(debit) && !Match(debit, entry.fullDebit))
        return false;
    if (NamesAccounts(credit) && !Match(credit, entry.fullCredit))
        return false;
    return labelPattern.empty() || Match(labelPattern, entry.label, kFoldUpper | kFoldNone);
}

bool CGroupingRule::KeepsOneSide(const CPostingEntry& entry) const
{
    const auto dropped = [](const std::string& p) { return p == "..." || p == "*"; };
    bool sideMatches = false;
    if (NamesAccounts(debit) && dropped(credit))
        sideMatches = Match(debit, entry.fullDebit);
    else if (NamesAccounts(credit) && dropped(debit))
        sideMatches = Match(credit, entry.fullCredit);
    return sideMatches && (labelPattern.empty() || Match(labelPattern, entry.label));
}

void CGroupingRules::SetSortKeys(int k1, int k2, int k3)
{
    m_sortKeys = {k1, k2, k3};
    for (int& k : m_sortKeys) {
        if (k < kSortNone || k > kSortKey2)
            k = kSortNone;
    }
}

bool CGroupingRules::GetRule(int i, CGroupingRule& rule) const
{
    if (i < 0 || i >= Count())
        return false;
    rule = m_rules[size_t(i)];
    return true;
}

bool CGroupingRules::SetRule(int i, const CGroupingRule& rule)
{
    if (i < 0 || i >= kMaxRules)
        return false;
    m_rules.resize(size_t(i) + 1);
    m_rules[size_t(i)] = rule;
    return true;
}

void CGroupingRules::PutRule(int i, const CGroupingRule& rule)
{
    if (i < 0 || i >= kMaxRules)
        return;
    if (size_t(i) >= m_rules.size())
        m_rules.resize(size_t(i) + 1);
    m_rules[size_t(i)] = rule;
}

int CGroupingRules::FirstGroupingRule(const CPostingEntry& entry) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_rules[size_t(i)].GroupsEntry(entry))
            return i;
    }
    return kNoRule;
}

int CGroupingRules::FirstOneSidedRule(const CPostingEntry& entry) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_rules[size_t(i)].KeepsOneSide(entry))
            return i;
    }
    return kNoRule;
}

const CGroupingRule* CGroupingRules::Rule(int i) const
{
    return i >= 0 && i < Count() ? &m_rules[size_t(i)] : nullptr;
}

Day CGroupingRules::PeriodDate(Day date, int rule) const
{
    const CGroupingRule* r = Rule(rule);
    return r == nullptr ? date : dalvo::PeriodDate(date, r->period);
}

bool CGroupingRules::Before(const CPostingEntry& a, const CPostingEntry& b) const
{
    for (int key : m_sortKeys) {
        const int c = CompareBy(key, a, b);
        if (c != 0)
            return c < 0;
    }
    return false;
}

}  // namespace dalvo
