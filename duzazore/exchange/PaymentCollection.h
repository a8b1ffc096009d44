#pragma once
// The payment orders of one definition, period and group: the summary of
// the payer accounts offered to the user, and the orders of the account
// chosen.
#include <string>
#include <vector>

#include "duzazore/exchange/CDTAList.h"
#include "duzazore/exchange/CPayerData.h"

class CDuzazoreDoc;
class CDTADef;
class CValueSet;

// Separator of the parts of a payer key and of a summary entry.
inline constexpr char kPayerKeySeparator = '\xA6';
// At most this many payer accounts are summarised.
inline constexpr size_t kMaxPayerEntries = 100;

// One entry per payer account (the payer key, the separator and the counts
// "n à payer[, n éventuels][, n déjà payés]"); group -1 is every employee.
// Returns the number of (payment, account) counts made. missing, when
// given, receives a line for each employee of the selection that cannot be
// paid (its name and what is missing, or its negative amount) and one when
// the company's account is missing.
int SummarizePayerAccounts(const CDuzazoreDoc& doc, std::vector<std::string>& entries, CDTADef& def,
                           int period, int group, std::vector<std::string>* missing = nullptr);

// Fills the list with the orders of the chosen summary entry. The payer data
// and what is impossible come only from employees whose payer key is the
// entry's, so that a file never debits another payer. Without redo,
// payments already marked paid are left out.
void CollectPayments(const CDuzazoreDoc& doc, const std::string& chosenEntry, CPayerData& payer, CDTADef& def,
                     CDTAList& list, int period, int group, bool redo);

// The employee's paid markers of the period (0 when empty).
uint32_t GetPaidMarkers(const CDuzazoreDoc& doc, int employee, int period);
uint32_t GetPaidMarkers(const CValueSet* employee, int period);
