#include "duzazore/document/CRubriquesPersonnellesState.h"

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"

namespace {

constexpr int kSetEmployee = 1;

// A sub-field that took over one of the older document's personal entries.
bool IsPersonalEntry(const CRubrique& item, int k)
{
    int set = 0;
    int row = 0;
    item.GetGralmSource(k, set, row);
    return set == kSetEmployee && row >= 200 && row < 300;
}

}  // namespace

CRubriquesPersonnellesState::CRubriquesPersonnellesState(const CRubriqueTable& table)
{
    for (const CRubrique* item = table.GetFirst(); item != nullptr; item = item->GetNext()) {
        const int genre = item->GetGenre();
        if ((genre != rub::kIndemnite && genre != rub::kDeduction) ||
            (item->GetModes() & rub::kModeJamaisAffiche))
            continue;
        for (const int k : {rub::kValeur, rub::kEValeur}) {
            if ((item->GetModes() & rub::UsedBitOf(k)) && IsPersonalEntry(*item, k))
                m_lines.push_back(item->GetFieldNum(k) + "\t" +
                                  item->GetName(rub::MakeFieldId(item->GetNumero(), k)));
        }
    }
}
