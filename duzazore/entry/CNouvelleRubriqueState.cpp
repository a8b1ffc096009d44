#include "duzazore/entry/CNouvelleRubriqueState.h"

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"

using namespace rub;

namespace {

constexpr char kAvsCode[] = "AVS";
constexpr unsigned kStrDeterminant = 216;  // "@Déterm:"
constexpr uint32_t kUsedNotSeparator = kModeValeurUsed | kModeSeparateur;

}  // namespace

CNouvelleRubriqueState::CNouvelleRubriqueState(const std::string& prefix, int kind,
                                               const CRubriqueTable& table)
    : m_prefix(prefix)
    , m_kind(kind)
    , m_table(table)
{
}

void CNouvelleRubriqueState::Open()
{
    m_determinant = true;
    m_coefficient = true;
    m_unitRadio = kNombre;
    FillBases();
}

void CNouvelleRubriqueState::SetName(const std::string& name)
{
    m_name = name;
    FillBases();
}

void CNouvelleRubriqueState::SetCheck(int box, bool on)
{
    if (box == kDeterminant)
        m_determinant = on;
    else if (box == kCoefficient)
        m_coefficient = on;
    else if (box == kEmployerPart)
        m_employerPart = on;
    FillBases();
}

void CNouvelleRubriqueState::SetUnitRadio(int radio)
{
    if (radio >= kNombre && radio <= kPourcent)
        m_unitRadio = radio;
    FillBases();
}

bool CNouvelleRubriqueState::IsChecked(int box) const
{
    switch (box) {
    case kDeterminant:
        return m_determinant;
    case kCoefficient:
        return m_coefficient;
    case kEmployerPart:
        return m_employerPart;
    default:
        return box == m_unitRadio;
    }
}

// The item's own determinant, then every used base that is no separator;
// the AVS base selected when there is one.
void CNouvelleRubriqueState::FillBases()
{
    if (!IsBaseShown())
        return;
    m_entries.clear();
    m_selected = -1;
    m_entries.push_back({LangString(kStrDeterminant) + m_name, 0});
    for (const CRubrique* item = m_table.GetFirst(); item != nullptr; item = item->GetNext()) {
        if (item->GetGenre() != kBase || (item->GetModes() & kUsedNotSeparator) != kModeValeurUsed)
            continue;
        std::string text = item->GetFieldNum(kValeur);
        if (!text.empty())
            text += ' ';
        text += item->GetName(MakeFieldId(item->GetNumero(), kValeur));
        if (m_selected < 0 && item->GetDeterminantFor(0) == kAvsCode)
            m_selected = int(m_entries.size());
        m_entries.push_back({text, int(MakeFieldId(item->GetNumero(), kValeur))});
    }
}

void CNouvelleRubriqueState::OnOK()
{
    switch (m_unitRadio) {
    case kHeures:
        m_unit = 1;
        break;
    case kJours:
        m_unit = 0;
        break;
    case kPourcent:
        m_unit = 2;
        break;
    default:
        m_unit = 3;
        break;
    }
    m_base = IsBaseShown() && m_selected >= 0 && m_selected < int(m_entries.size())
                 ? m_entries[size_t(m_selected)].value
                 : 0;
}
