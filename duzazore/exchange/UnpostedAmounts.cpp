/*
 * Finds amounts that a posting run would leave out for want of an account and asks the user
 * whether to go on. UnpostedAmounts walks the items and has AmountWithoutAccount sum each used
 * sub-field over the employees; ConfirmUnpostedAmounts turns the result into one message. Nothing
 * in the document is changed. It has to run before the posting, since salaries stamped with a
 * series number are skipped here.
 */
#include "duzazore/exchange/UnpostedAmounts.h"

#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platform/UiService.h"

namespace {

// The sub-field's amounts that no account takes, summed, and the sides
// they lack; a total of 0 when none.
UnpostedAmount AmountWithoutAccount(const std::vector<CValueSet*>& employees, const CRubrique& item,
                                    rub::FieldId fieldId, const PostingScope& scope)
{
    UnpostedAmount found{item.GetName(fieldId), Fract64(0)};
    for (CValueSet* employee : employees) {
        if (!InPostingScope(*employee, scope) || IsSalaryPosted(*employee, scope.period))
            continue;
        Fract64 value;
        employee->GetValue(value, fieldId, scope.period, 0);
        if (CDataBlock::IsEmpty(value) || value == Fract64(0))
            continue;
        const bool noDebit = item.GetCompteDebit(fieldId, employee, scope.period).empty();
        const bool noCredit = item.GetCompteCredit(fieldId, employee, scope.period).empty();
        // One missing side is enough to keep the whole amount from being posted, as in Candidates.
        if (!noDebit && !noCredit)
            continue;
        // With 100 lacking a debit account, 50 lacking a credit account and 30 having both, the
        // total is 150 and both flags are set.
        found.total = found.total + value;
        found.noDebit = found.noDebit || noDebit;
        found.noCredit = found.noCredit || noCredit;
    }
    return found;
}

// " (sans compte au crédit)" for an amount that lacks one side only.
std::string MissingSide(const UnpostedAmount& amount)
{
    // For a listed amount, equal flags mean that both sides are missing, perhaps for different
    // employees, so neither side is named.
    if (amount.noDebit == amount.noCredit)
        return {};
    return LangString(amount.noDebit ? kStrNoDebitAccount : kStrNoCreditAccount);
}

}  // namespace

std::vector<UnpostedAmount> UnpostedAmounts(const CDuzazoreDoc& doc, const PostingScope& scope)
{
    const std::vector<CValueSet*> employees = DocumentEmployees(doc);
    std::vector<UnpostedAmount> found;
    // Bases are not looked at, although PostedFields includes them.
    for (const int kind : {rub::kIndemnite, rub::kDeduction}) {
        for (const CRubrique* item = doc.GetRubriqueTable()->GetFirst(); item != nullptr;
             item = item->GetNext()) {
            if (item->GetGenre() != kind || item->IsSeparator())
                continue;
            for (const int k : {rub::kValeur, rub::kEValeur}) {
                if (!item->IsUsed(k))
                    continue;
                const UnpostedAmount amount =
                    AmountWithoutAccount(employees, *item, rub::MakeFieldId(item->GetNumero(), k), scope);
                if (amount.total != Fract64(0))
                    found.push_back(amount);
            }
        }
    }
    return found;
}

bool ConfirmUnpostedAmounts(const CDuzazoreDoc& doc, const PostingScope& scope)
{
    const std::vector<UnpostedAmount> amounts = UnpostedAmounts(doc, scope);
    if (amounts.empty())
        return true;
    std::string list;
    // Each entry begins with its own line feed, so the whole list fits the single %1 of the
    // message.
    for (const UnpostedAmount& amount : amounts)
        list += "\n" + amount.name + " : " + Fract64ToText(amount.total, 2, 2, false, false) +
                MissingSide(amount);
    return platform::MessageBoxNumber(LangActiveTable(), kMsgUnpostedAmounts, {list},
                                      platform::Buttons::YesNo, platform::Icon::Warning, 1) == platform::kYes;
}
