#include "duzazore/exchange/CDTADefState.h"

#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CCalculState.h"

const CDTADefState::CalcButton CDTADefState::kCalcButtons[CDTADef::kElements] = {
    {1029, CDTADef::kPayerName, 430},
    {1025, CDTADef::kPayerAddress, 431},
    {1031, CDTADef::kPayerPostalCode, 432},
    {1032, CDTADef::kPayerTown, 433},
    {1030, CDTADef::kPayerPostalAccount, 434},
    {1026, CDTADef::kPayerBankAccount, 435},
    {1027, CDTADef::kPayerClearing, 436},
    {1034, CDTADef::kPayeeName, 437},
    {1033, CDTADef::kPayeeAddress, 438},
    {1035, CDTADef::kPayeePostalCode, 439},
    {1036, CDTADef::kPayeeTown, 440},
    {1037, CDTADef::kPayeePostalAccount, 441},
    {1038, CDTADef::kPayeeBankAccount, 442},
    {1039, CDTADef::kPayeeClearing, 443},
    {1040, CDTADef::kBankName, 444},
    {1041, CDTADef::kBankTown, 445},
    {1042, CDTADef::kAmount, 446},
    {1044, CDTADef::kFilter, 447},
    {1043, CDTADef::kMarker, 448},
    {1045, CDTADef::kCommunication, 456},
};

CDTADefState::CDTADefState(CDTADef& def, const std::string& name, CCalcDocument* document)
    : m_def(def)
    , m_document(document)
    , m_name(name)
    , m_regroup(def.GetRegroup())
    , m_salaryPayment(def.GetSalaryPayment())
{
}

void CDTADefState::OnOK()
{
    m_def.SetRegroup(m_regroup);
    m_def.SetSalaryPayment(m_salaryPayment);
}

bool CDTADefState::EditCalculation(int id)
{
    for (const CalcButton& button : kCalcButtons) {
        if (button.id != id)
            continue;
        CCalcul& calcul = m_def.GetCalcul(button.element);
        std::string tokens = calcul.GetText();
        if (!CCalculState::Edit(m_document, m_def.GetTable(), LangString(unsigned(button.title)), tokens))
            return false;
        calcul.SetText(tokens, m_def.GetTable());
        return true;
    }
    return false;
}
