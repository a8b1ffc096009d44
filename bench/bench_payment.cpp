// Paying January through the model's first payment definition: the summary
// of the payer accounts and the orders of the first account, over 75, 750
// and 7,500 employees with accounts as a clerk's file has them (nine in ten
// an IBAN, one in ten a postal account). The counter "per_employee" should
// stay flat from 75 to 7,500 employees; "orders" counts the orders made.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/ModelDocument.h"
#include "duzazore/core/AccountChecks.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/exchange/CDTAList.h"
#include "duzazore/exchange/CPayerData.h"
#include "duzazore/exchange/PaymentCollection.h"
#include "platform/ScriptedUi.h"
#include "platform/SilentUi.h"

namespace {

// A Swiss IBAN of the bank 00762 and account number n, with its check digits:
// 98 minus the remainder of the number read with "CH00" moved to the end.
std::string SwissIban(int n)
{
    std::string bban = "00762" + std::to_string(1000000000000LL + n).substr(1);
    uint32_t remainder = 0;
    for (char c : bban + "121700")  // C = 12, H = 17
        remainder = (remainder * 10 + uint32_t(c - '0')) % 97;
    const uint32_t check = 98 - remainder;
    return std::string("CH") + char('0' + check / 10) + char('0' + check % 10) + bban;
}

void SetText(CValueSet& set, const CRubriqueTable& table, const char* item, int field,
             const std::string& text)
{
    set.SetText(text, rub::MakeFieldId(table.FindById(item)->GetNumero(), field), -1, 0);
}

// The company pays from a bank and a postal account under its DTA sender id;
// every employee has an address, nine in ten an IBAN, the others a postal
// account.
void GiveAccounts(CDuzazoreDoc& doc)
{
    const CRubriqueTable& table = doc.GetTable();
    CValueSet& company = *doc.GetCompany();
    SetText(company, table, "WV3LWYXT", rub::kValeur, "Atelier du Lac SA");
    SetText(company, table, "DNAKVHE3", rub::kValeur, "Quai 7");
    SetText(company, table, "BMPB1A2T", rub::kValeur, "2000");
    SetText(company, table, "KSUJHLHK", rub::kValeur, "Neuchatel");
    SetText(company, table, "IBANENTR", rub::kValeur, "CH93 0076 2011 6238 5295 7");
    SetText(company, table, "CCPENTRE", rub::kValeur, "80-2-2");
    SetText(company, table, "EMETTDTA", rub::kEValeur, "ATLAC");
    const std::vector<CValueSet*> employees = doc.ListEmployees();
    for (size_t i = 0; i < employees.size(); ++i) {
        CValueSet& employee = *employees[i];
        SetText(employee, table, "NOMEMPLO", rub::kValeur, "Employe " + std::to_string(i + 1));
        SetText(employee, table, "ADRESEMP", rub::kValeur, "Rue " + std::to_string(i + 1));
        SetText(employee, table, "NPAEMPLO", rub::kValeur, "2800");
        SetText(employee, table, "LOCALEMP", rub::kValeur, "Delemont");
        if (i % 10 == 9)
            SetText(employee, table, "CCPEMPLO", rub::kValeur, "80-2-2");
        else
            SetText(employee, table, "IBANEMPL", rub::kValeur, SwissIban(int(i)));
    }
}

void BM_PayJanuary(benchmark::State& state)
{
    const int count = int(state.range(0));
    const auto doc = MakeModelDocument(count);
    CDTADef* def = doc ? doc->GetPaymentDef(0) : nullptr;
    if (def == nullptr) {
        state.SkipWithError("the model document MODELE6.SAL6 or its payment definition is missing");
        return;
    }
    GiveAccounts(*doc);
    std::string check = SwissIban(count);
    if (!CheckIban(check)) {
        state.SkipWithError("the employees' IBANs fail their check");
        return;
    }
    doc->MakeMonthSalaries(0, -1, doc->GetPeriodFirstDay(0));
    platform::SilentUi silent;
    const platform::UiScope quiet(silent);
    int made = 0;
    for (auto _ : state) {
        std::vector<std::string> entries;
        made = SummarizePayerAccounts(*doc, entries, *def, 0, -1);
        CPayerData payer;
        CDTAList list;
        CollectPayments(*doc, entries.empty() ? std::string() : entries.front(), payer, *def, list, 0, -1,
                        true);
        benchmark::DoNotOptimize(list.GetCount(true));
    }
    state.counters["orders"] = made;
    PerEmployee(state, count);
}
BENCHMARK(BM_PayJanuary)->Arg(75)->Arg(750)->Arg(7500)->Unit(benchmark::kMillisecond);

}  // namespace
