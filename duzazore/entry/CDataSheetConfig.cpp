// The configuration mode: a copy of the tab list shaped by the user, kept by
// "Mémoriser" and dropped by Cancel; item memberships change at each click.
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CEmplTab.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/entry/CDataSheet.h"
#include "platform/UiService.h"

using namespace rub;

namespace {

constexpr unsigned kStrNewTab = 42054;         // "Nouveau"
constexpr unsigned kMsgDeleteGroup = 56;       // "Voulez-vous vraiment supprimer le groupe ?..."
constexpr unsigned kStrCalcTitle = 55;         // "Calcul pour le titre du dialogue"
constexpr unsigned kStrOpeningCalcTitle = 73;  // "Calcul d'ouverture de l'onglet"
constexpr int kUngroupedTab = 300;
constexpr int32_t kUnusedColumn = 0xF0000;

// A column choice: data and the kinds it is offered for.
struct ColumnChoice {
    unsigned text;
    int32_t data;
    int kinds;
};
constexpr int D = CDataSheet::kDonnees;
constexpr int I = CDataSheet::kIndemnites;
constexpr int R = CDataSheet::kDeductions;
constexpr int B = CDataSheet::kBases;
constexpr int DI = CDataSheet::kDetIndemnites;
constexpr int DR = CDataSheet::kDetDeductions;
// Text 0: one entry per base item.
const ColumnChoice kChoices3[] = {{182, 0x20000, I | R}};
const ColumnChoice kChoices4[] = {{183, 0x30000, I | R}, {184, 0x40000, R}};
const ColumnChoice kChoices6[] = {{180, 0x10000, D | I | R | B},
                                  {181, 0x50000, D | R},
                                  {182, 0x20000, DI},
                                  {182, 0x20000, DR},
                                  {196, 0xE0000, I}};
const ColumnChoice kChoices9[] = {{181, 0x50000, D | R}, {0, 0, I}, {183, 0x30000, DI}, {183, 0x30000, DR}};
const ColumnChoice kChoices10[] = {{0, 0, I}};

}  // namespace

bool CDataSheet::CanConfigure() const
{
    return m_writable && m_completeMode && m_tabList != nullptr && !m_ownTabs && !InPeriodView();
}

void CDataSheet::EnterConfiguration()
{
    if (!CanConfigure() || m_configuring)
        return;
    m_configuring = true;
    m_workTabIndex = m_tabIndex;
    m_configTabs.reset();
    int selected = 0;
    int index = 0;
    CEmplTab* last = nullptr;
    for (CEmplTab* tab = TabsHead(); tab != nullptr; tab = tab->GetNext(), ++index) {
        last = CreateEmplTab(m_firstTabNumber, m_configTabs, last);
        last->CopyFrom(*tab, false);
        if (tab == m_tab)
            selected = index;
    }
    SelectConfigTab(selected);
}

void CDataSheet::EditTabCalcul(TabCalcul which)
{
    if (!m_configuring || m_tab == nullptr)
        return;
    CCalcul* calcul = which == TabCalcul::kTitle       ? m_tab->GetTitleCalcul()
                      : which == TabCalcul::kCondition ? &m_tab->GetConditionCalcul(m_makerMode)
                                                       : &m_tab->GetOpeningCalcul(m_makerMode);
    if (calcul == nullptr)
        return;
    std::string tokens = calcul->GetText();
    const unsigned title = which == TabCalcul::kOpening ? kStrOpeningCalcTitle : kStrCalcTitle;
    if (CCalculState::Edit(m_document, m_table, LangString(title), tokens))
        calcul->SetText(tokens, m_table);
}

const std::vector<CEmplTab*> CDataSheet::GetConfigTabs() const
{
    std::vector<CEmplTab*> tabs;
    for (CEmplTab* tab = m_configTabs.get(); tab != nullptr; tab = tab->GetNext())
        tabs.push_back(tab);
    return tabs;
}

void CDataSheet::SelectConfigTab(int index)
{
    const std::vector<CEmplTab*> tabs = GetConfigTabs();
    const int count = int(tabs.size());
    if (index < 0)
        index = count - 1;
    if (index >= count)
        index = 0;
    m_configIndex = std::max(0, index);
    MakeTabCurrent(count > 0 ? tabs[size_t(m_configIndex)] : nullptr);
    m_scroll = 0;
    BuildRows();
}

void CDataSheet::Memorise()
{
    if (!m_configuring)
        return;
    m_configuring = false;
    const std::string id = m_tab != nullptr ? m_tab->GetId() : std::string();
    const int number = m_tab != nullptr ? m_tab->GetNumber() : -1;
    m_tabList->reset();
    CEmplTab* last = nullptr;
    for (CEmplTab* copy = m_configTabs.get(); copy != nullptr; copy = copy->GetNext()) {
        last = CreateEmplTab(m_firstTabNumber, *m_tabList, last);
        last->CopyFrom(*copy, false);
    }
    m_configTabs.reset();
    // Only the tabs kept change the file: a configuration left with Cancel
    // leaves it as it was.
    if (m_document != nullptr)
        m_document->SetModifiedFlag(1);
    ShowTabs();
    int index = 0;
    for (size_t i = 0; i < m_shownTabs.size(); ++i) {
        if (m_shownTabs[i]->GetId() == id && m_shownTabs[i]->GetNumber() == number)
            index = int(i);
    }
    SelectTab(index);
    UpdateCaption();
}

void CDataSheet::AddTab()
{
    CEmplTab* current = m_tab;
    if (!m_configuring || current == nullptr)
        return;
    CEmplTab* tab = CreateEmplTab(m_firstTabNumber, m_configTabs, current);
    if (m_groupsUse) {
        const int number = tab->GetNumber();
        auto* group = new CValueSet(*m_set);
        group->SetText(LangString(kStrNewTab), SpecialFieldId(kSpecialGroupName), m_period, 0);
        group->SetValue(Fract64(number), SpecialFieldId(kSpecialGroupRef), m_period, 0);
        group->LinkInto(m_valueSets, true);
        tab->CopyFrom(*current, false);
        tab->SetNumber(number);
    } else {
        tab->CopyLayoutFrom(*current);
        for (CRubrique* item = m_table->GetFirst(); item != nullptr; item = item->GetNext()) {
            if (item->IsInTab(m_tabId))
                item->SetTabMembership(tab->GetId(), 1, false);
        }
        tab->GetConditionCalcul(true).CopyFrom(current->GetConditionCalcul(m_makerMode), m_table);
    }
    tab->SetTitle(LangString(kStrNewTab));
    SelectConfigTab(m_configIndex + 1);
}

bool CDataSheet::DeleteTab()
{
    if (!CanDelete())
        return false;
    if (m_groupsUse && platform::MessageBoxNumber(LangActiveTable(), int(kMsgDeleteGroup), {},
                                                  platform::Buttons::YesNo) != platform::kYes)
        return false;
    const int index = m_configIndex;
    DeleteEmplTab(m_configTabs, m_tab);
    m_tab = nullptr;
    const int count = CEmplTab::CountList(m_configTabs.get());
    SelectConfigTab(index >= count ? count - 1 : index);
    return true;
}

void CDataSheet::MoveTab(int direction)
{
    if (direction < 0 && CanMoveUp()) {
        MoveEmplTabUp(m_configTabs, m_tab);
        --m_configIndex;
    } else if (direction > 0 && CanMoveDown()) {
        MoveEmplTabDown(m_configTabs, m_tab);
        ++m_configIndex;
    }
}

bool CDataSheet::CanMoveUp() const
{
    return m_configuring && m_configIndex > 0;
}

bool CDataSheet::CanMoveDown() const
{
    return m_configuring && m_tab != nullptr && m_tab->GetNext() != nullptr;
}

bool CDataSheet::CanDelete() const
{
    return m_configuring && m_tab != nullptr && CEmplTab::CountList(m_configTabs.get()) >= 2 &&
           m_tab->GetNumber() != kUngroupedTab;
}

bool CDataSheet::IsProtectedTab() const
{
    return m_configuring && m_tab != nullptr && m_tab->IsModelTab() && !m_makerMode && !m_groupsUse;
}

bool CDataSheet::CanEditTitle() const
{
    return m_configuring && m_tab != nullptr && m_tab->GetNumber() != kUngroupedTab && !IsProtectedTab();
}

void CDataSheet::SetTabTitle(const std::string& text)
{
    if (!CanEditTitle())
        return;
    m_tab->SetTitle(text);
    if (m_groupsUse && m_set != nullptr)
        m_set->SetText(m_tab->GetTitle(), SpecialFieldId(kSpecialGroupName), m_period, 0);
}

std::string CDataSheet::ConfigTitleText() const
{
    if (m_tab == nullptr)
        return {};
    std::string text = m_tab->GetTitle();
    if (m_makerMode && m_tab->GetHelpId() != 0)
        text += CEmplTab::kHelpSeparator + std::to_string(m_tab->GetHelpId());
    return text;
}

std::vector<CDataSheet::ListEntry> CDataSheet::KindEntries() const
{
    const std::pair<unsigned, int> kinds[] = {{114, kIndemnites},    {115, kDeductions},
                                              {116, kDonnees},       {117, kBases},
                                              {118, kDetIndemnites}, {119, kDetDeductions}};
    std::vector<ListEntry> entries;
    for (const auto& [text, code] : kinds) {
        if ((m_kindMask & code) != 0)
            entries.emplace_back(LangString(text), code);
    }
    return entries;
}

void CDataSheet::SetKindCode(int code)
{
    if (m_tab == nullptr || IsProtectedTab())
        return;
    ShowKind(code);
    m_tab->SetRubKind(code);
    BuildRows();
}

std::vector<CDataSheet::ListEntry> CDataSheet::ColumnChoices(int position) const
{
    std::vector<ListEntry> entries;
    const ColumnChoice* first = nullptr;
    size_t count = 0;
    switch (position) {
    case 3:
        first = kChoices3, count = std::size(kChoices3);
        break;
    case 4:
        first = kChoices4, count = std::size(kChoices4);
        break;
    case 6:
        first = kChoices6, count = std::size(kChoices6);
        break;
    case 9:
        first = kChoices9, count = std::size(kChoices9);
        break;
    default:
        first = kChoices10, count = position > 9 ? std::size(kChoices10) : 0;
    }
    for (size_t i = 0; i < count; ++i) {
        const ColumnChoice& choice = first[i];
        if ((choice.kinds & m_kindCode) == 0)
            continue;
        if (choice.text != 0) {
            entries.emplace_back(LangString(choice.text), choice.data);
            continue;
        }
        // One entry per base item labelled by its per-language element.
        for (CRubrique* base = m_table->GetFirst(); base != nullptr; base = base->GetNext()) {
            if (base->GetGenre() != kBase)
                continue;
            const std::string label = base->GetDeterminantFor(LangGetCurrent() + 1);
            if (label.empty())
                continue;
            const std::string number = base->GetFieldNum(kValeur);
            entries.emplace_back(label + " (" + (number.empty() ? "" : number + " ") +
                                     base->GetName(MakeFieldId(base->GetNumero(), 0)) + ")",
                                 int32_t(base->GetNumero() | 0x10000));
        }
    }
    entries.emplace_back(LangString(195), kUnusedColumn);
    return entries;
}

void CDataSheet::SetColumnChoice(int position, int32_t data)
{
    if (m_tab == nullptr || IsProtectedTab())
        return;
    std::string ref;
    const CRubrique* item = (data & 0xFFFF) != 0 ? m_table->FindByNumber(data & 0xFFFF) : nullptr;
    if (item != nullptr)
        ref = item->GetIdent(MakeFieldId(item->GetNumero(), kValeur));
    m_tab->SetColumn(position, data, ref);
    BuildRows();
}

void CDataSheet::SetTabOption(int bit, bool on)
{
    if (m_tab == nullptr || IsProtectedTab())
        return;
    m_tab->SetOptions(bit, on ? bit : 0);
    BuildRows();
}
