#include "duzazore/exchange/PaymentCollection.h"

#include <algorithm>

#include "duzazore/core/AccountChecks.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/exchange/CheckPayee.h"
#include "platform/UiService.h"

namespace {

constexpr int kStrToPay = 452;           // "%1 à payer"
constexpr int kStrPaid = 453;            // ", %1 {déjà payé|déjà payés}"
constexpr int kStrPossible = 455;        // ", %1 {éventuel|éventuels}"
constexpr int kStrNoAccount = 457;       // "%1 : il manque l'IBAN ou le compte postal."
constexpr int kStrNoClearing = 458;      // "%1 : il manque le clearing ou BIC de la banque."
constexpr int kStrNegative = 459;        // "%1 : le montant à payer est négatif (%2)."
constexpr int kStrNoPayerAccount = 460;  // "Il manque le compte de l'entreprise ..."
constexpr int kMsgBadPayerIban = 41311;  // "L'IBAN de l'entreprise n'est pas valable ..."
constexpr int kMsgNoSenderId = 41312;    // "Il manque l'identification DTA de l'expéditeur ..."

// An employee passing the common selection: its payee, amount, paid state
// and payer.
struct Selected {
    CDTAObject order;  // payee texts, accounts and amount
    bool payeeHasPostal = false;
    bool alreadyPaid = false;
    CPayerData payer;
    std::string dtaKey;
    std::string opaeKey;
    bool dtaPossible = false;
    bool opaePossible = false;
    bool byOpae = false;
    // Why an employee of the selection gets no order: a string, 0 when it
    // gets one or has nothing to pay.
    int missing = 0;
};

bool InGroup(const CDuzazoreDoc& doc, const CValueSet* employee, int group)
{
    return group < 0 || doc.GetEmployeeGroupFilter(employee, 0) == group;
}

std::string Key(const std::string& account, const CPayerData& payer)
{
    return account + kPayerKeySeparator + payer.name + kPayerKeySeparator + payer.address +
           kPayerKeySeparator + payer.postalCode + " " + payer.town;
}

bool IbanFailsItsCheck(const std::string& account)
{
    return LooksLikeIban(account) && CheckIbanText(account) != IbanStatus::Valid;
}

// Steps 1 to 4 of the selection: false when the employee gets no order.
// Without a clearing number, a Swiss or Liechtenstein IBAN gives its own
// (the company's likewise, below).
bool SelectPayee(const CDuzazoreDoc& doc, CDTADef& def, CValueSet* employee, int index, int period, int group,
                 Selected& out)
{
    out.missing = 0;
    if (employee == nullptr || !employee->HasSalary(period) || !def.IsSelected(employee, period) ||
        !InGroup(doc, employee, group))
        return false;
    CDTAObject& order = out.order;
    order = CDTAObject();
    order.employee = index;
    order.clearing = def.GetText(CDTADef::kPayeeClearing, employee, period);
    const std::string postal = def.GetText(CDTADef::kPayeePostalAccount, employee, period);
    const std::string bank = def.GetText(CDTADef::kPayeeBankAccount, employee, period);
    if (order.clearing.empty())
        order.clearing = IbanClearing(bank);
    order.bankTown = def.GetText(CDTADef::kBankTown, employee, period);
    order.amount = def.GetAmount(employee, period);
    if (order.amount.IsNaN() != 0 || !(order.amount > Fract64(0))) {
        out.missing = order.amount.IsNaN() == 0 && order.amount < Fract64(0) ? kStrNegative : 0;
        return false;
    }
    // An IBAN that fails its check gives no clearing number either: its
    // order is listed, refused with that reason, rather than left out for a
    // clearing the clerk never had to type.
    if (order.clearing.empty() && postal.empty() && !IbanFailsItsCheck(bank)) {
        out.missing = bank.empty() ? kStrNoAccount : kStrNoClearing;
        return false;
    }
    order.account = bank;
    if (bank.empty()) {
        order.account = postal;
        order.clearing.clear();
    } else if (!postal.empty() && !order.bankTown.empty()) {
        order.account = postal;
        order.account2 = bank;
    }
    out.payeeHasPostal = !postal.empty();
    if (order.account.empty()) {
        out.missing = kStrNoAccount;
        return false;
    }
    return true;
}

// The line saying why the employee of the selection gets no order.
std::string MissingLine(const CDuzazoreDoc& doc, const Selected& s)
{
    const std::string name = doc.FormatEmployeeName(doc.GetEmployee(s.order.employee));
    return platform::FillArguments(LangString(unsigned(s.missing)),
                                   {name, Fract64ToText(s.order.amount, 1, 2, false, false)});
}

// Steps 5 and 6: the paid state and the payer.
void SelectPayer(CDTADef& def, CValueSet* employee, int period, Selected& out)
{
    const uint32_t bit = def.GetMarkerBit(employee, period);
    out.alreadyPaid = (GetPaidMarkers(employee, period) & bit) != 0;
    CPayerData& payer = out.payer;
    payer.clearing = def.GetText(CDTADef::kPayerClearing, employee, period);
    payer.bankAccount = def.GetText(CDTADef::kPayerBankAccount, employee, period);
    if (payer.clearing.empty())
        payer.clearing = IbanClearing(payer.bankAccount);
    payer.postalAccount = def.GetText(CDTADef::kPayerPostalAccount, employee, period);
    payer.name = def.GetText(CDTADef::kPayerName, employee, period);
    payer.address = def.GetText(CDTADef::kPayerAddress, employee, period);
    payer.postalCode = def.GetText(CDTADef::kPayerPostalCode, employee, period);
    payer.town = def.GetText(CDTADef::kPayerTown, employee, period);
    std::string form;
    out.opaePossible = ParseCompteCCP(form, payer.postalAccount) == 0;
    // An IBAN that fails its check gives no clearing number; its orders are
    // still listed, refused with the reason.
    out.dtaPossible =
        !payer.bankAccount.empty() && (!payer.clearing.empty() || IbanFailsItsCheck(payer.bankAccount));
    out.byOpae = out.opaePossible && (!out.dtaPossible || out.payeeHasPostal);
    out.dtaKey = Key(payer.bankAccount, payer);
    out.opaeKey = Key(payer.postalAccount, payer);
}

// Why the payer's bank file cannot be written, 0 when it can.
int PayerDtaError(const CDuzazoreDoc& doc, const Selected& s)
{
    if (!s.dtaPossible)
        return 0;
    if (IbanFailsItsCheck(s.payer.bankAccount))
        return kMsgBadPayerIban;
    std::string sender;
    doc.GetCompany()->GetText(sender, rub::SpecialFieldId(rub::kSpecialDtaSender), -1, 0);
    return TrimBlanks(sender).empty() ? kMsgNoSenderId : 0;
}

std::string Text(int number, int count)
{
    return platform::FillArguments(LangString(unsigned(number)), {std::to_string(count)});
}

struct Counts {
    int toPay = 0;
    int possible = 0;
    int paid = 0;
};

// The first earlier order to the same payee, -1 when none.
int FindSamePayee(const CDTAList& list, const CDTAObject& order)
{
    for (int k = 0; k < list.GetCount(true); ++k) {
        const CDTAObject& o = list.GetAt(k);
        if (!o.IsMerged() && o.account == order.account && o.account2 == order.account2 &&
            o.bankName == order.bankName && o.bankTown == order.bankTown && o.address == order.address &&
            o.postalCode == order.postalCode && o.town == order.town && o.name == order.name)
            return k;
    }
    return -1;
}

}  // namespace

uint32_t GetPaidMarkers(const CDuzazoreDoc& doc, int employee, int period)
{
    return GetPaidMarkers(doc.GetEmployee(employee), period);
}

uint32_t GetPaidMarkers(const CValueSet* set, int period)
{
    Fract64 markers;
    if (set == nullptr || set->GetValue(markers, rub::SpecialFieldId(rub::kSpecialPaid), period, 0) != 0 ||
        markers.IsNaN() != 0)
        return 0;
    return static_cast<uint32_t>(static_cast<int32_t>(markers));
}

int SummarizePayerAccounts(const CDuzazoreDoc& doc, std::vector<std::string>& entries, CDTADef& def,
                           int period, int group, std::vector<std::string>* missing)
{
    std::vector<std::string> keys;
    std::vector<Counts> counts;
    int made = 0;
    auto count = [&](const std::string& key, bool goesByIt, bool paid) {
        auto at = std::find(keys.begin(), keys.end(), key);
        if (at == keys.end()) {
            if (keys.size() >= kMaxPayerEntries)
                return;
            keys.push_back(key);
            counts.emplace_back();
            at = keys.end() - 1;
        }
        Counts& c = counts[size_t(at - keys.begin())];
        ++(paid ? c.paid : goesByIt ? c.toPay : c.possible);
        ++made;
    };
    Selected s;
    bool payerMissing = false;
    int payerDtaError = 0;
    const std::vector<CValueSet*> employees = doc.ListEmployees();
    for (size_t i = 0; i < employees.size(); ++i) {
        if (!SelectPayee(doc, def, employees[i], int(i), period, group, s)) {
            if (s.missing != 0 && missing != nullptr)
                missing->push_back(MissingLine(doc, s));
            continue;
        }
        SelectPayer(def, employees[i], period, s);
        if (s.dtaPossible)
            count(s.dtaKey, !s.byOpae, s.alreadyPaid);
        if (s.opaePossible)
            count(s.opaeKey, s.byOpae, s.alreadyPaid);
        payerMissing = payerMissing || (!s.dtaPossible && !s.opaePossible);
        if (payerDtaError == 0)
            payerDtaError = PayerDtaError(doc, s);
    }
    if (payerMissing && missing != nullptr)
        missing->push_back(LangString(kStrNoPayerAccount));
    if (payerDtaError != 0 && missing != nullptr)
        missing->push_back(LangString(unsigned(payerDtaError)));
    entries.clear();
    for (size_t k = 0; k < keys.size(); ++k) {
        std::string entry = keys[k] + kPayerKeySeparator + Text(kStrToPay, counts[k].toPay);
        if (counts[k].possible > 0)
            entry += Text(kStrPossible, counts[k].possible);
        if (counts[k].paid > 0)
            entry += Text(kStrPaid, counts[k].paid);
        entries.push_back(entry);
    }
    return made;
}

void CollectPayments(const CDuzazoreDoc& doc, const std::string& chosenEntry, CPayerData& payer, CDTADef& def,
                     CDTAList& list, int period, int group, bool redo)
{
    platform::Ui().SetBusyCursor(true);
    Selected s;
    const std::vector<CValueSet*> employees = doc.ListEmployees();
    for (size_t i = 0; i < employees.size(); ++i) {
        CValueSet* employee = employees[i];
        if (!SelectPayee(doc, def, employee, int(i), period, group, s))
            continue;
        SelectPayer(def, employee, period, s);
        if (!chosenEntry.starts_with(s.dtaKey) && !chosenEntry.starts_with(s.opaeKey))
            continue;
        const int running = payer.runningNumber;
        payer = s.payer;
        payer.runningNumber = running;
        if (!s.opaePossible)
            payer.postalAccount.clear();
        list.opaeImpossible = s.opaePossible ? 0 : 1;
        list.dtaError = PayerDtaError(doc, s);
        list.dtaImpossible = s.dtaPossible && list.dtaError == 0 ? 0 : 1;
        if (!redo && s.alreadyPaid)
            continue;

        CDTAObject order = s.order;
        order.name = def.GetText(CDTADef::kPayeeName, employee, period);
        order.address = def.GetText(CDTADef::kPayeeAddress, employee, period);
        order.postalCode = def.GetText(CDTADef::kPayeePostalCode, employee, period);
        order.town = def.GetText(CDTADef::kPayeeTown, employee, period);
        order.bankName = def.GetText(CDTADef::kBankName, employee, period);
        order.communication = def.GetText(CDTADef::kCommunication, employee, period);
        order.salaryPayment = def.GetSalaryPayment() ? 1 : 0;
        order.opae = s.byOpae ? 1 : 0;
        order.dta = s.byOpae ? 0 : 1;
        if (s.alreadyPaid) {
            order.opae = order.dta = 0;
            order.alreadyPaid = 1;
        }
        order.error = CheckPayee(order);
        if (order.error == 0 && order.dta != 0)
            order.error = list.dtaError;
        if (order.error != 0)
            order.opae = order.dta = 0;
        if (def.GetRegroup()) {
            const int k = FindSamePayee(list, order);
            if (k >= 0) {
                list.GetAt(k).amount += order.amount;
                order.amount = Fract64(0);
                order.link = -(k + 1);
            }
        }
        list.Add(order);
    }
    platform::Ui().SetBusyCursor(false);
}
