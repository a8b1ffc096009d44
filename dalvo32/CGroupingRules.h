#pragma once
// How handed-over entries are sorted and grouped: three sort keys and up to
// fifty grouping rules, each summing entries of matching accounts over a
// period.
#include <array>
#include <string>
#include <vector>

#include "dalvo32/CPostingEntry.h"

namespace dalvo {

constexpr int kMaxRules = 50;
constexpr int kEntryRuleBase = 50;  // the rule 50 + group number of a multiple entry

enum SortKey : int {
    kSortNone = 0,
    kSortDate,
    kSortDebit,
    kSortCredit,
    kSortPiece,
    kSortLabel,
    kSortAmount,
    kSortKey1,
    kSortKey2
};

// The six texts of a rule.
struct CGroupingRule {
    std::string period;  // days, optionally "," and a start date
    std::string debit;   // pattern; empty or "*" any account, "..." drops the side
    std::string credit;  // likewise
    std::string piece;   // given to the grouped entry when not empty
    std::string labelPattern;
    std::string label;  // given to the grouped entry

    // The rule gathers entries of its accounts into one: neither side is
    // "...", at least one side names accounts and each naming side matches
    // the full account (exact case); a label pattern matches ignoring case
    // and accents.
    bool GroupsEntry(const CPostingEntry& entry) const;
    // The rule keeps one side: exactly one side names accounts and matches
    // the full account, the other is "..." or "*"; a label pattern matches
    // exactly.
    bool KeepsOneSide(const CPostingEntry& entry) const;
};

// A side names accounts unless it is empty, "*" or "...".
bool NamesAccounts(const std::string& pattern);

class CGroupingRules {
public:
    int SortKey(int i) const { return m_sortKeys[size_t(i)]; }
    void SetSortKeys(int k1, int k2, int k3);

    int Count() const { return int(m_rules.size()); }
    // False when i is not below the count.
    bool GetRule(int i, CGroupingRule& rule) const;
    // Rule i; the count becomes i + 1. False for i outside 0-49.
    bool SetRule(int i, const CGroupingRule& rule);
    // Rule i as read from a file: the count is raised to i + 1.
    void PutRule(int i, const CGroupingRule& rule);

    // The first rule of each kind that takes the entry; kNoRule for none.
    int FirstGroupingRule(const CPostingEntry& entry) const;
    int FirstOneSidedRule(const CPostingEntry& entry) const;
    // The rule i when it is one (0-49), else nullptr.
    const CGroupingRule* Rule(int i) const;

    // The closing date of the rule's period that holds the date; the date
    // itself for no rule or a rule of a multiple entry.
    Day PeriodDate(Day date, int rule) const;

    // Whether a goes before b (key by key, ascending; false when equal).
    bool Before(const CPostingEntry& a, const CPostingEntry& b) const;

private:
    std::array<int, 3> m_sortKeys{};
    std::vector<CGroupingRule> m_rules;
};

}  // namespace dalvo
