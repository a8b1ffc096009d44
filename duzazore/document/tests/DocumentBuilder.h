#pragma once
// Payroll documents built in memory for the tests, the fuzz seeds and the
// benchmark: the items that carry the special fields, employees and groups
// with values, and one document that holds something of every kind stored.
#include <memory>
#include <string>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CEmplTab.h"
#include "duzazore/document/CExportModel.h"
#include "duzazore/document/CImpotTable.h"
#include "duzazore/layout/CGraList.h"

namespace docbuild {

constexpr uint32_t kAllOwners = rub::kModeEmployes | rub::kModeGroupes | rub::kModeEntreprise;
constexpr int kSpecialFirstName = 2;
constexpr int kSpecialMonthlyBase = 21;

inline rub::FieldId Value(uint16_t number)
{
    return rub::MakeFieldId(number, rub::kValeur);
}
inline rub::FieldId Special(int n)
{
    return rub::SpecialFieldId(n);
}

inline CRubrique* AddItem(CDuzazoreDoc& doc, uint16_t number, int genre, uint32_t type,
                          const std::string& name, int special = 0)
{
    auto* item = new CRubrique(&doc.GetTable(), number);
    item->SetGenre(int16_t(genre));
    item->SetModes(type | kAllOwners | rub::kModeValeurUsed);
    item->SetName(Value(number), name, 0);
    if (special != 0)
        item->SetSpecialId(special);
    return item;
}

// Data items 1 to 10 carry the special fields the document reads.
inline void AddSpecialItems(CDuzazoreDoc& doc)
{
    AddItem(doc, 1, rub::kDonnee, rub::kModeAlpha, "Nom", rub::kSpecialSurname);
    AddItem(doc, 2, rub::kDonnee, rub::kModeAlpha, "Prenom", kSpecialFirstName);
    AddItem(doc, 3, rub::kDonnee, rub::kModeNumerique, "Numero", rub::kSpecialUniqueNumber);
    // The group reference is no company value.
    AddItem(doc, 4, rub::kDonnee, rub::kModeNumerique, "Groupe", rub::kSpecialGroupRef)
        ->ChangeModes(rub::kModeEntreprise, 0);
    AddItem(doc, 5, rub::kDonnee, rub::kModeAlpha, "Nom du groupe", rub::kSpecialGroupName);
    AddItem(doc, 6, rub::kDonnee, rub::kModeDate, "Entree", rub::kSpecialEntryDate);
    AddItem(doc, 7, rub::kDonnee, rub::kModeDate, "Sortie", rub::kSpecialExitDate);
    AddItem(doc, 8, rub::kDonnee, rub::kModeNumerique, "Salaire affiche", rub::kSpecialSalaryShown);
    AddItem(doc, 9, rub::kDonnee, rub::kModeNumerique, "Classe", rub::kSpecialEmployeeClass);
    AddItem(doc, 10, rub::kDonnee, rub::kModeNumerique, "Salaire mensuel", kSpecialMonthlyBase);
    doc.GetTable().BuildSpecialIndex();
}

inline CImpotTable* AddTaxTable(CDuzazoreDoc& doc, const std::string& name)
{
    const int slot = doc.GetTaxTables().FindOrCreateImpotTable(name);
    CImpotTable* table = doc.GetTaxTables().GetTable(slot);
    CImpotTable::SharedColumn bounds;
    table->Reset(name, bounds, CImpotTable::kMonthlyBase);
    table->SetBound(0, Fract64(3000), false);
    table->SetRate(0, Fract64(525, 2), false);
    return table;
}

inline CValueSet* AddGroup(CDuzazoreDoc& doc, int number, const std::string& name)
{
    auto* group = new CValueSet(&doc.GetTable(), &doc, doc.GetCompany());
    doc.AddGroup(group);
    group->SetValue(Fract64(number), Special(rub::kSpecialGroupRef), -1, 0);
    group->SetText(name, Special(rub::kSpecialGroupName), -1, 0);
    return group;
}

inline CValueSet* AddEmployee(CDuzazoreDoc& doc, int number, const std::string& surname,
                              const std::string& firstName, int group = 300)
{
    auto* employee = new CValueSet(&doc.GetTable(), &doc, doc.GetCompany());
    employee->SetText(surname, Special(rub::kSpecialSurname), -1, 0);
    employee->SetText(firstName, Special(kSpecialFirstName), -1, 0);
    employee->SetValue(Fract64(number), Special(rub::kSpecialUniqueNumber), -1, 0);
    employee->SetValue(Fract64(group), Special(rub::kSpecialGroupRef), -1, 0);
    doc.AddEmployee(employee);
    return employee;
}

// Something of every kind a payroll file stores.
inline void FillRichDocument(CDuzazoreDoc& doc)
{
    AddSpecialItems(doc);
    for (uint16_t n = 20; n < 26; ++n)
        AddItem(doc, n, n % 2 == 0 ? rub::kIndemnite : rub::kDeduction, rub::kModeNumerique,
                "Rubrique " + std::to_string(n));
    doc.GetCompany()->SetText("Entreprise SA", Special(rub::kSpecialSurname), -1, 0);
    AddGroup(doc, 300, "(non group\xE9)");
    AddGroup(doc, 301, "Atelier");
    const char* names[] = {"Muller", "Rochat", "Zbinden"};
    for (int i = 0; i < 3; ++i) {
        CValueSet* e = AddEmployee(doc, i + 1, names[i], "Anne", i == 2 ? 301 : 300);
        for (int period = 0; period < 12; period += 1 + i)
            e->SetValue(Fract64(5000 + 100 * i + period, 0), Value(uint16_t(20 + i)), period, 0);
        e->SetText("Note " + std::to_string(i), Value(1), 3, 0);
    }
    doc.LinkEmployeesToGroups();

    auto own = std::make_unique<CGraList>();
    own->SetNameText("Fiche de salaire", 0);
    own->SetKindAndPeriod(CGraList::kEachEmployee, CGraList::kMonth);
    doc.SetPresentation(0, std::move(own));
    auto model = std::make_unique<CGraList>();
    model->SetNameText("Liste", 0);
    model->SetModel(true);
    doc.SetPresentation(4, std::move(model));
    doc.SetPresentationOption(3);

    for (const auto list : {CDuzazoreDoc::kTabsEmployee, CDuzazoreDoc::kTabsMonthSalary}) {
        CEmplTab* tab = CreateEmplTab(0, doc.TabListHead(list), nullptr);
        tab->SetTitle("Onglet");
        tab->SetRubKind(list == CDuzazoreDoc::kTabsEmployee ? 256 : 2);
        tab->SetOptions(4, 4);
    }
    for (uint32_t id : {256u, 512u}) {
        auto def = std::make_unique<CDTADef>();
        def->GetName().SetText("Paiement " + std::to_string(id), 0, 0);
        def->SetId(id);
        def->SetTable(&doc.GetTable());
        CDTADef::Append(doc.PaymentDefList(), std::move(def));
    }
    for (int i = 0; i < 2; ++i) {
        auto exportModel = std::make_unique<CExportModel>();
        exportModel->GetName().SetText("Export " + std::to_string(i), 0, 0);
        exportModel->SetSupplied(i == 1);
        doc.GetExportModels().AddModel(std::move(exportModel), false);
    }
    AddTaxTable(doc, "GE A0")->SetHours(Fract64(170));
    for (const auto list : {CDuzazoreDoc::kFundsSickness, CDuzazoreDoc::kFundsLpp}) {
        auto fund = std::make_unique<CAssurance>();
        fund->SetName(list == CDuzazoreDoc::kFundsLpp ? "Caisse LPP" : "Caisse maladie");
        doc.GetFunds(list).Append(std::move(fund));
    }
    doc.GetHolidays().Append(CJourFerie{"Nouvel an", 45292, 1});
    doc.GetHolidays().Append(CJourFerie{"Noel", 45650, 0});

    doc.SetPassword(CDuzazoreDoc::kPasswordConsultation, "AAA");
    doc.SetPassword(CDuzazoreDoc::kPasswordModification, "BBB");
    doc.SetPassword(CDuzazoreDoc::kPasswordComplete, "CCC");
    doc.SetHistory("[Mise a jour 2024]\r\n");
    doc.SetWatchedList({20, 21, 22});
    doc.SetTransferSettings("*canal");
    doc.SetFileVersion(CDuzazoreDoc::kFormatMajor, CDuzazoreDoc::kFormatMinor, CDuzazoreDoc::kFormatBuild);
    CDuzazoreDoc::Settings& s = doc.GetSettings();
    s.propertiesCount = 7;
    s.lastPosting = "Ecriture 12";
    s.accountingStamp = 4711;
    s.acBaseFlag = 1;
    s.currentPresentation = doc.GetPresentation(0)->GetIdent();
    s.printPresentation = doc.GetPresentation(4)->GetIdent();
    s.dataSetting = 5;
    s.postingText = "Salaires";
    s.companyAmount = Fract64(12345, 2);
    s.paymentSetting1 = 9;
    s.importLastFile = "import";
    s.importColumns = {"GE", "VD"};
    s.importRenameFlag = 1;
}

}  // namespace docbuild
