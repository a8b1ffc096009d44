#pragma once
// A payroll document paying its employees of January through one payment
// definition whose elements read items: the payee's data on each employee,
// the payer's on the company.
#include <string>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/document/tests/NewDocumentTest.h"
#include "duzazore/exchange/CDTAList.h"
#include "duzazore/exchange/tests/PaymentOrdersFixture.h"

namespace paytest {

using docbuild::AddItem;
using docbuild::Value;

enum PaymentItem : uint16_t {
    kPaid = 60,
    kPayeeClearing = 61,
    kPayeePostal,
    kBankName,
    kBankTown,
    kPayeeBank,
    kStreet,
    kPostalCode,
    kTown,
    kCommunication,
    kNet,
    kPayerBank = 80,
    kPayerClearing,
    kPayerPostal,
    kPayerName,
    kPayerAddress,
    kPayerPostalCode,
    kPayerTown,
    kSenderItem = 905,
};

class PaymentDocumentTest : public NewDocumentTest {
protected:
    void SetUp() override
    {
        NewDocumentTest::SetUp();
        KestromClock::Set([] { return LocalTime{2025, 1, 24, 10, 0, 0}; });
        doc->SetYear(2025);
        doc->GetPeriods().ShiftPeriodsToYear(2025);
        AddItem(*doc, kPaid, rub::kDonnee, rub::kModeNumerique, "Paye", rub::kSpecialPaid);
        AddItem(*doc, kSenderItem, rub::kDonnee, rub::kModeAlpha | rub::kModeEValeurUsed, "Emetteur",
                rub::kSpecialDtaSender);
        doc->GetTable().BuildSpecialIndex();
        const char* texts[] = {"PClearing", "PCcp", "PBanque", "PBanqueLieu", "PCompte",
                               "PRue",      "PNpa", "PLieu",   "PComm"};
        for (uint16_t n = kPayeeClearing; n <= kCommunication; ++n)
            AddItem(*doc, n, rub::kDonnee, rub::kModeAlpha, texts[n - kPayeeClearing]);
        AddItem(*doc, kNet, rub::kDonnee, rub::kModeNumerique, "Net");
        const char* payer[] = {"FCompte", "FClearing", "FCcp", "FNom", "FAdresse", "FNpa", "FLieu"};
        for (uint16_t n = kPayerBank; n <= kPayerTown; ++n)
            AddItem(*doc, n, rub::kDonnee, rub::kModeAlpha, payer[n - kPayerBank]);
        SetPayer(*doc->GetCompany(), Payer());
        doc->GetCompany()->SetText("b\xE9"
                                   "dat",
                                   docbuild::Special(rub::kSpecialDtaSender), -1, 0);

        auto def = std::make_unique<CDTADef>();
        def->GetName().SetText("Salaires", 0, 0);
        def->SetTable(&doc->GetTable());
        def->SetId(256);
        const std::pair<CDTADef::Element, const char*> elements[] = {
            {CDTADef::kPayerClearing, "FClearing"},
            {CDTADef::kPayerBankAccount, "FCompte"},
            {CDTADef::kPayerPostalAccount, "FCcp"},
            {CDTADef::kPayerName, "FNom"},
            {CDTADef::kPayerAddress, "FAdresse"},
            {CDTADef::kPayerPostalCode, "FNpa"},
            {CDTADef::kPayerTown, "FLieu"},
            {CDTADef::kPayeeClearing, "PClearing"},
            {CDTADef::kPayeeBankAccount, "PCompte"},
            {CDTADef::kPayeePostalAccount, "PCcp"},
            {CDTADef::kPayeeName, "Nom"},
            {CDTADef::kPayeeAddress, "PRue"},
            {CDTADef::kPayeePostalCode, "PNpa"},
            {CDTADef::kPayeeTown, "PLieu"},
            {CDTADef::kBankName, "PBanque"},
            {CDTADef::kBankTown, "PBanqueLieu"},
            {CDTADef::kCommunication, "PComm"},
            {CDTADef::kAmount, "Net"},
        };
        for (const auto& [element, item] : elements)
            SetCalc(*def, element,
                    std::string("@Donn\xE9"
                                "e:") +
                        item);
        CDTADef::Append(doc->PaymentDefList(), std::move(def));
    }
    void TearDown() override
    {
        KestromClock::Set({});
        NewDocumentTest::TearDown();
    }

    CDTADef& Def() { return *doc->GetPaymentDef(0); }

    void SetCalc(CDTADef& def, CDTADef::Element element, const std::string& source)
    {
        std::string tokens;
        int errorPos = -1;
        ASSERT_EQ(1, CompileCalc(nullptr, &doc->GetTable(), source, tokens, errorPos)) << source;
        def.GetCalcul(element).SetText(tokens, &doc->GetTable());
    }

    static void SetPayer(CValueSet& set, const CPayerData& payer)
    {
        set.SetText(payer.bankAccount, Value(kPayerBank), -1, 0);
        set.SetText(payer.clearing, Value(kPayerClearing), -1, 0);
        set.SetText(payer.postalAccount, Value(kPayerPostal), -1, 0);
        set.SetText(payer.name, Value(kPayerName), -1, 0);
        set.SetText(payer.address, Value(kPayerAddress), -1, 0);
        set.SetText(payer.postalCode, Value(kPayerPostalCode), -1, 0);
        set.SetText(payer.town, Value(kPayerTown), -1, 0);
    }

    // An employee paid in January as the order says: the payee's bank
    // account, or else its postal account, and for a payment through the
    // bank's postal account both.
    CValueSet* Employee(const CDTAObject& order, int number, int group = 300)
    {
        CValueSet* e = docbuild::AddEmployee(*doc, number, order.name, "", group);
        const bool both = !order.account2.empty();
        e->SetText(both                     ? order.account2
                   : order.clearing.empty() ? ""
                                            : order.account,
                   Value(kPayeeBank), -1, 0);
        e->SetText(both || order.clearing.empty() ? order.account : "", Value(kPayeePostal), -1, 0);
        e->SetText(order.clearing, Value(kPayeeClearing), -1, 0);
        e->SetText(order.bankName, Value(kBankName), -1, 0);
        e->SetText(order.bankTown, Value(kBankTown), -1, 0);
        e->SetText(order.address, Value(kStreet), -1, 0);
        e->SetText(order.postalCode, Value(kPostalCode), -1, 0);
        e->SetText(order.town, Value(kTown), -1, 0);
        e->SetText(order.communication, Value(kCommunication), -1, 0);
        e->MarkSalary(0);
        e->SetValue(order.amount, Value(kNet), 0, 0);
        return e;
    }
    void AddFourEmployees()
    {
        const CDTAList orders = Orders(0);
        for (int i = 0; i < 4; ++i)
            Employee(orders.GetAt(i), i + 1);
    }
};

}  // namespace paytest
