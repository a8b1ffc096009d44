#include "duzazore/entry/CRemettreNomsState.h"

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/document/CVideLangueState.h"
#include "platform/UiService.h"

using namespace rub;

namespace {

constexpr int kItalian = 3;
constexpr int kEnglish = 2;

int CategoryOf(int genre, int k)
{
    switch (genre) {
    case kDonnee:
        return 0;
    case kIndemnite:
        return 1;
    case kDeduction:
        return k >= kEQuantite ? 4 : 2;
    default:
        return 3;
    }
}

}  // namespace

CRemettreNomsState::CRemettreNomsState(CRubrique* item, CRubriqueTable* table)
    : m_item(item)
    , m_table(item != nullptr ? nullptr : table)
{
    m_left.AddPictureColumn();
    m_right.AddPictureColumn();
    m_left.SetCallback([this](int row, int subitem) {
        if (subitem < 0)
            OnPicture(m_left, row);
        else if (!m_following)
            m_right.SelectItem(row);
    });
    m_right.SetCallback([this](int row, int subitem) {
        if (subitem < 0)
            OnPicture(m_right, row);
        else if (!m_following)
            m_left.SelectItem(row);
    });
    FillLists();
}

void CRemettreNomsState::FillLists()
{
    m_left.RemoveAll(true);
    m_right.RemoveAll(true);
    m_category.clear();
    m_selected = {};
    m_total = {};
    for (const int genre : {kDonnee, kIndemnite, kDeduction, kBase}) {
        for (CRubrique* item = m_item != nullptr ? m_item : CRubriqueTable::GetFirst(m_table);
             item != nullptr; item = m_item != nullptr ? nullptr : item->GetNext()) {
            if (item->GetGenre() != genre || !item->IsFromModel())
                continue;
            for (int k = kValeur; k <= kEValeur; ++k) {
                if (!item->IsUsed(k))
                    continue;
                const FieldId id = MakeFieldId(item->GetNumero(), k);
                const std::string current = item->GetName(FieldId(id | kNameWithPrefix | kNameKeepMnemonics));
                const size_t colon = current.find(':');
                const std::string prefix =
                    colon == std::string::npos ? std::string() : current.substr(0, colon + 1);
                const std::string name = colon == std::string::npos ? current : current.substr(colon + 1);
                const std::string standard = item->GetFieldModelNames(k).GetText(0, -1, true);
                if (name.empty() || name == standard)
                    continue;
                const std::string number = item->GetFieldNum(k);
                const int row = m_left.AddItem({number, prefix + standard});
                m_right.AddItem({number, current});
                m_left.SetItemValue(row, id);
                m_right.SetItemValue(row, id);
                m_left.SetItemCheck(row, 1);
                m_right.SetItemCheck(row, 0);
                const int category = CategoryOf(genre, k);
                m_category.push_back(category);
                ++m_total[size_t(category)];
                ++m_selected[size_t(category)];
            }
        }
    }
    m_left.EndUpdate();
    m_right.EndUpdate();
}

// A row is chosen when its standard name (left) has the picture; the
// current name (right) then has none.
void CRemettreNomsState::SetRow(int row, bool chosen)
{
    if ((m_left.GetItemCheck(row) != 0) == chosen)
        return;
    m_left.SetItemCheck(row, chosen ? 1 : 0);
    m_right.SetItemCheck(row, chosen ? 0 : 1);
    m_selected[size_t(m_category[size_t(row)])] += chosen ? 1 : -1;
}

void CRemettreNomsState::OnPicture(CMyListState& clicked, int row)
{
    if (row < 0 || row >= int(m_category.size()))
        return;
    // The click has toggled the clicked list's picture already.
    const bool chosen = &clicked == &m_left ? m_left.GetItemCheck(row) != 0 : m_right.GetItemCheck(row) == 0;
    m_left.SetItemCheck(row, chosen ? 0 : 1);
    m_right.SetItemCheck(row, chosen ? 1 : 0);
    SetRow(row, chosen);
}

void CRemettreNomsState::OnBox(int box)
{
    const size_t category = size_t(box - kFirstBox);
    if (category >= m_total.size() || m_total[category] == 0)
        return;
    const bool all = m_selected[category] == m_total[category];
    for (size_t row = 0; row < m_category.size(); ++row) {
        if (size_t(m_category[row]) == category)
            SetRow(int(row), !all);
    }
}

void CRemettreNomsState::OnOK()
{
    for (int row = 0; row < m_left.GetCount(); ++row) {
        if (m_left.GetItemCheck(row) == 0)
            continue;
        const FieldId id = m_left.GetItemValue(row);
        CRubrique* item = m_item != nullptr ? m_item : m_table->FindByNumber(id);
        if (item != nullptr) {
            item->RestoreModelNames(SubFieldOf(id));
            m_changed = true;
        }
    }
}

void CRemettreNomsState::OnEmptyLanguage()
{
    CVideLangueState languages;
    if (m_table == nullptr ||
        platform::Ui().RunDialog(CVideLangueState::kTemplate, languages) != platform::kOk ||
        (!languages.m_italian && !languages.m_english))
        return;
    m_changed = true;
    for (CRubrique* item = m_table->GetFirst(); item != nullptr; item = item->GetNext()) {
        if (languages.m_italian)
            item->EmptyFieldNames(kItalian);
        if (languages.m_english)
            item->EmptyFieldNames(kEnglish);
    }
}
