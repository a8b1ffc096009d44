#include "duzazore/document/CAssuranceEditor.h"

#include <algorithm>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/ListedName.h"
#include "platform/UiService.h"

CAssuranceEditor::CAssuranceEditor(Kind kind, const CAssuranceList& documentList, bool annualBase)
    : m_kind(kind)
    , m_annualBase(annualBase)
{
    m_list.Copy(documentList);
    const std::vector<CAssurance*> sorted = SortedFunds();
    Select(sorted.empty() ? nullptr : sorted.front());
}

std::vector<CAssurance*> CAssuranceEditor::SortedFunds() const
{
    std::vector<CAssurance*> funds;
    for (int i = 0; i < m_list.GetCount(); ++i)
        funds.push_back(m_list.GetAt(i));
    std::stable_sort(funds.begin(), funds.end(), [](const CAssurance* a, const CAssurance* b) {
        return UpperCopy(a->GetName()) < UpperCopy(b->GetName());
    });
    return funds;
}

void CAssuranceEditor::Select(CAssurance* fund)
{
    m_selected = fund;
    m_bracket = 0;
}

void CAssuranceEditor::SelectBracket(int bracket)
{
    if (m_selected && m_selected->GetBracket(bracket))
        m_bracket = bracket;
}

CAssurance* CAssuranceEditor::GetBracketRecord() const
{
    return m_selected ? m_selected->GetBracket(m_bracket) : nullptr;
}

Fract64 CAssuranceEditor::ShowAmount(const Fract64& monthly) const
{
    if (monthly.IsNaN() || m_factor == 1)
        return monthly;
    Fract64 shown = monthly * Fract64(m_factor);
    shown.Round(Fract64(5, 2), Fract64::Half::AwayFromZero);
    return shown;
}

Fract64 CAssuranceEditor::StoreAmount(const Fract64& shown) const
{
    if (shown.IsNaN() || m_factor == 1)
        return shown;
    return shown / Fract64(m_factor);
}

std::vector<std::string> CAssuranceEditor::ListedNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < m_list.GetCount(); ++i)
        names.push_back(m_list.GetAt(i)->GetName());
    return names;
}

bool CAssuranceEditor::RefuseListedName(const std::string& name) const
{
    return ::RefuseListedName(ListedNames(), name, m_kind == kLpp ? kLppExists : kSicknessExists);
}

CAssurance* CAssuranceEditor::Create(const std::string& name)
{
    if (RefuseListedName(name))
        return nullptr;
    CAssurance* fund = m_list.Append(std::make_unique<CAssurance>());
    fund->SetName(name);
    Select(fund);
    return fund;
}

bool CAssuranceEditor::CanRename(const std::string& newName) const
{
    const std::string name = TrimBlanks(newName);
    return m_selected && !name.empty() && name != TrimBlanks(m_selected->GetName());
}

bool CAssuranceEditor::Rename(const std::string& newName)
{
    if (!CanRename(newName) || RefuseListedName(TrimBlanks(newName)))
        return false;
    m_selected->SetName(TrimBlanks(newName));
    return true;
}

bool CAssuranceEditor::Delete()
{
    if (!m_selected)
        return false;
    const int answer = platform::MessageBoxNumber(
        LangActiveTable(), m_kind == kLpp ? kAskDeleteLpp : kAskDeleteSickness, {m_selected->GetName()},
        platform::Buttons::YesNo, platform::Icon::Question, 1);  // No by default
    if (answer != platform::kYes)
        return false;
    m_list.Remove(m_selected);
    const std::vector<CAssurance*> sorted = SortedFunds();
    Select(sorted.empty() ? nullptr : sorted.front());
    return true;
}
