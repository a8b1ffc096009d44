#pragma once
// A file of the model filled in as a clerk would for paying January: the
// company's bank and postal accounts, employees paid to bank accounts (and,
// when asked, one to a postal account), their January salaries calculated.
#include <gtest/gtest.h>

#include <string>

#include "duzazore/core/CRubrique.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "platform/Cp1252.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestRoot.h"

namespace januarypay {

// The value field of the item named so (UTF-8) in the current language.
inline rub::FieldId Field(CDuzazoreDoc& doc, const std::string& name)
{
    const std::string wanted = platform::Utf8ToCp1252(name);
    for (CRubrique* item = doc.GetTable().GetFirst(); item; item = item->GetNext()) {
        const rub::FieldId id = rub::MakeFieldId(item->GetNumero(), rub::kValeur);
        if (item->GetName(id) == wanted)
            return id;
    }
    ADD_FAILURE() << "no item " << name;
    return 0;
}

inline void Set(CDuzazoreDoc& doc, CValueSet& set, const std::string& item, const std::string& text)
{
    set.SetText(platform::Utf8ToCp1252(text), Field(doc, item), -1, 0);
}

inline CValueSet* Employee(CDuzazoreDoc& doc, int number, const std::string& name, const std::string& street,
                           const std::string& npa, const std::string& town)
{
    CValueSet* e = docbuild::AddEmployee(doc, number, platform::Utf8ToCp1252(name), "Anne");
    Set(doc, *e, "Adresse", street);
    Set(doc, *e, "NPA", npa);
    Set(doc, *e, "Localité", town);
    e->SetValue(Fract64(5000 + 100 * number), Field(doc, "Salaire mensuel convenu"), -1, 0);
    e->MarkSalary(0);
    return e;
}

// Rochat and Zbinden paid to banks, Muller (with postal) to a postal account;
// January chosen in the table, nothing left to save.
inline void FillJanuary(CDuzazoreDoc& doc, bool postal)
{
    CValueSet& company = *doc.GetCompany();
    Set(doc, company, "Raison sociale", "Bédat & Fils SA");
    Set(doc, company, "Adresse de l'entreprise", "Rue du Lac 12");
    Set(doc, company, "NPA de l'entreprise", "2000");
    Set(doc, company, "Localité de l'entreprise", "Neuchâtel");
    Set(doc, company, "IBAN de l'entreprise", "CH93 0076 2011 6238 5295 7");
    Set(doc, company, "Clearing de la banque de l'entreprise", "762");
    Set(doc, company, "Compte postal de l'entreprise", "10-12345-2");
    company.SetText("BEDAT", rub::SpecialFieldId(rub::kSpecialDtaSender), -1,
                    0);  // the bank file's sender id
    CValueSet* first = Employee(doc, 1, "Rochat", "Rue des Pins 4", "2800", "Delémont");
    Set(doc, *first, "IBAN de l'employé", "CH56 0483 5012 3456 7800 9");
    Set(doc, *first, "Clearing ou BIC de la banque", "4835");
    Set(doc, *first, "Nom de la banque", "Banque des Pins");
    Set(doc, *first, "NPA et localité de la banque", "2800 Delémont");
    CValueSet* second = Employee(doc, 2, "Zbinden", "Quai 7", "2000", "Neuchâtel");
    Set(doc, *second, "IBAN de l'employé", "CH44 3199 9123 0008 8901 2");
    Set(doc, *second, "Clearing ou BIC de la banque", "31999");
    Set(doc, *second, "Nom de la banque", "Banque du Lac");
    Set(doc, *second, "NPA et localité de la banque", "2000 Neuchâtel");
    if (postal) {
        CValueSet* third = Employee(doc, 3, "Muller", "Grand-Rue 1", "2034", "Peseux");
        Set(doc, *third, "Compte postal de l'employé", "80-2-2");
    }
    doc.CalculatePeriodAll(0, 15, CValueSet::CalcMode::IgnoreLock);
    doc.CheckPaymentSetup();
    doc.SetCurrentEmployeePeriod(0, 0);
    doc.SetModifiedFlag(0);
}

// The model's file with January filled (postal accounts), saved under the
// test folder as name; the path.
inline std::string SavedJanuaryFile(const std::string& name)
{
    const std::string path = norvale::testing::TestRoot() + "/" + name;
    CDuzazoreDoc doc;
    EXPECT_TRUE(doc.LoadFile(platform::ProgramFolder() + "/MODELE6.SAL6"));
    FillJanuary(doc, true);
    EXPECT_TRUE(doc.SaveFile(path));
    return path;
}

}  // namespace januarypay
