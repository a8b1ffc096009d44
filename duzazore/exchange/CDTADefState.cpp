#include "duzazore/exchange/CDTADefState.h"

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/AccountChecks.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/entry/CCalculState.h"
#include "platform/UiService.h"

namespace {

// False (the message naming the field shown) when a bank account's
// calculation is an IBAN typed as a text that fails its check.
bool AccountTextValid(const CRubriqueTable* table, CDTADef::Element element, const std::string& field,
                      const std::string& tokens)
{
    if (element != CDTADef::kPayerBankAccount && element != CDTADef::kPayeeBankAccount)
        return true;
    std::string text;
    DecompileCalcText(nullptr, table, tokens, text);
    text = TrimBlanks(text);
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return true;
    const std::string literal = text.substr(1, text.size() - 2);
    if (literal.find('"') != std::string::npos || !LooksLikeIban(literal))
        return true;
    std::vector<std::string> args;
    const int message = IbanEntryMessage(literal, field, args);
    if (message == 0)
        return true;
    platform::MessageBoxNumber(LangActiveTable(), message, args, platform::Buttons::Ok,
                               platform::Icon::Warning);
    return false;
}

}  // namespace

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
        const std::string title = LangString(unsigned(button.title));
        if (!CCalculState::Edit(m_document, m_def.GetTable(), title, tokens) ||
            !AccountTextValid(m_def.GetTable(), button.element, title, tokens))
            return false;
        calcul.SetText(tokens, m_def.GetTable());
        return true;
    }
    return false;
}
