#pragma once
// The amounts a posting would leave out: allowances and deductions (and a
// deduction's employer value) with an amount in the posting's scope but no
// debit or credit account for the employee. The posting never drops them
// without a word: the clerk gives them an account or posts knowingly.
#include <string>
#include <vector>

#include "duzazore/exchange/SalaryPostingLines.h"
#include "gralm32/Fract64.h"

class CDuzazoreDoc;

inline constexpr int kMsgUnpostedAmounts = 41342;  // "Ces montants n'ont pas de compte ...\n%1\n..."
// An amount's line says the side it lacks: " (sans compte au débit)", " (...
// crédit)" (own numbers).
inline constexpr int kStrNoDebitAccount = 43152;
inline constexpr int kStrNoCreditAccount = 43153;

struct UnpostedAmount {
    std::string name;       // the field's name
    Fract64 total;          // summed over the employees of the scope
    bool noDebit = false;   // some employee's amount lacks its debit account
    bool noCredit = false;  // ... its credit account
};

// In posting order; salaries already posted are left out, as the posting
// leaves them.
std::vector<UnpostedAmount> UnpostedAmounts(const CDuzazoreDoc& doc, const PostingScope& scope);

// True when nothing is left out or the user, shown what is, chooses to post
// without it (No is the default).
bool ConfirmUnpostedAmounts(const CDuzazoreDoc& doc, const PostingScope& scope);
