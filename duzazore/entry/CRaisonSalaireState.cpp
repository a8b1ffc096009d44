#include "duzazore/entry/CRaisonSalaireState.h"

#include <algorithm>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/PayrollHelpers.h"

namespace {

constexpr unsigned kStrNouveau = 42054;

}  // namespace

CRaisonSalaireState::CRaisonSalaireState(const std::vector<std::string>& reasons)
    : m_reasons(reasons)
    , m_working(reasons)
{
    m_working.resize(kCount);
}

void CRaisonSalaireState::Open()
{
    Fill(-1);
    OnAdd();
}

std::vector<std::string> CRaisonSalaireState::RowTexts() const
{
    std::vector<std::string> texts;
    for (int entry : m_rows) {
        texts.push_back(entry == m_editing ? m_editText
                                           : m_working[size_t(entry)].substr(
                                                 std::min(kTextStart, m_working[size_t(entry)].size())));
    }
    return texts;
}

void CRaisonSalaireState::Fill(int entryToSelect)
{
    m_rows.clear();
    m_row = -1;
    for (int i = 0; i < kCount; ++i) {
        if (m_working[size_t(i)].empty())
            continue;
        if (i == entryToSelect)
            m_row = int(m_rows.size());
        m_rows.push_back(i);
    }
}

// The edited text goes into its entry, after the identifier and colon.
void CRaisonSalaireState::StoreEdited()
{
    if (m_editing < 0)
        return;
    std::string& entry = m_working[size_t(m_editing)];
    entry = entry.substr(0, std::min(kTextStart, entry.size())) + m_editText;
}

void CRaisonSalaireState::SelectRow(int row)
{
    StoreEdited();
    m_row = row >= 0 && row < int(m_rows.size()) ? row : -1;
    m_editing = m_row >= 0 ? m_rows[size_t(m_row)] : -1;
    m_editText =
        m_editing >= 0
            ? m_working[size_t(m_editing)].substr(std::min(kTextStart, m_working[size_t(m_editing)].size()))
            : std::string();
}

void CRaisonSalaireState::SetEditText(const std::string& text)
{
    if (m_editing >= 0)
        m_editText = text;
}

bool CRaisonSalaireState::IsAddEnabled() const
{
    return std::any_of(m_working.begin(), m_working.end(), [](const std::string& e) { return e.empty(); });
}

void CRaisonSalaireState::OnAdd()
{
    StoreEdited();
    const auto free = std::find(m_working.begin(), m_working.end(), std::string());
    if (free == m_working.end())
        return;
    std::string ident;
    MakeRandomIdent(ident);
    *free = ident + ':' + LangString(kStrNouveau);
    m_editing = -1;
    Fill(int(free - m_working.begin()));
    SelectRow(m_row);
}

void CRaisonSalaireState::OnDelete()
{
    if (!IsDeleteEnabled())
        return;
    m_working[size_t(m_rows[size_t(m_row)])].clear();
    m_editing = -1;
    Fill(-1);
    SelectRow(int(m_rows.size()) - 1);
}

void CRaisonSalaireState::OnOK()
{
    StoreEdited();
    m_resultRow = m_row;
    m_reasons = m_working;
}
