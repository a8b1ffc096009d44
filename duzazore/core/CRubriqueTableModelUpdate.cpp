// The update of a document's items from the model file's table.
#include <map>
#include <string>
#include <vector>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/IdentList.h"

using namespace rub;

namespace {

// The item whose "Déterminant pour" list the model may rearrange, and the
// item it then follows.
constexpr const char* kFollowerIdent = "QDXONP54";
constexpr const char* kLeaderIdent = "X2TOKC4Y";
// The item whose value number the model gives when the document still has
// the placeholder.
constexpr const char* kNumberedIdent = "XHBO4TKI";
constexpr const char* kPlaceholderNumber = "9999";
// Bases a model item may add itself to in the document's lists.
constexpr const char* kSharedBases[] = {"V4LVQCJW", "HVPZPFET", "M4R2PF4U"};
// Items saved for the dumps.
constexpr size_t kMaxDumpedItems = 2000;

std::string DisplayName(const CRubrique& item)
{
    return item.GetName(MakeFieldId(item.GetNumero(), kValeur));
}

}  // namespace

std::string CRubriqueTable::UpdateFromModelFile(const CRubriqueTable& model, const std::string& modelTabIds,
                                                UpdateDumps* dumps)
{
    SetChangeCount(0);
    std::map<int, CRubrique*> previous;  // the last item placed, by kind
    for (CRubrique* item = m_head; item != nullptr; item = item->m_next)
        item->m_fromModel = 0;
    std::string modelTabs;
    if (!modelTabIds.empty() && modelTabIds[0] != '|')
        modelTabs = "|";
    modelTabs += modelTabIds + "|";
    std::string added;
    std::string replaced;
    std::vector<CRubrique*> dumped;

    for (const CRubrique* m = model.m_head; m != nullptr; m = m->m_next) {
        const int kind = m->m_genre;
        CRubrique* p = FindById(m->m_ident);
        if (p == nullptr) {
            const uint16_t number = GetFreeNumber();
            p = new CRubrique(nullptr, number);
            p->CopyFrom(*m, 1);
            p->m_fromModel = 1;
            p->UpdatePatchTime(*m);
            p->UpdateModelNamesFrom(*m);
            p->m_numero = number;
            Insert(p, previous[kind]);
            MarkClashingModelNames(p);
            p->MarkValueResets();
            added += DisplayName(*p) + "\r\n";
            ++m_changeCount;
            previous[kind] = p;
            continue;
        }
        const bool follow = p->m_ident == kFollowerIdent && (p->m_autorisations & kAutDeterminantPour) == 0;
        const int32_t nameLevel = m->GetActiveNameResetLevel();
        const bool move = p->GetActivePositionResetLevel() < m->GetActivePositionResetLevel();
        const std::string oldTabs = p->m_tabsModele;
        const bool renewed = p->MergeValueResets(*m);
        if (renewed)
            ++m_changeCount;
        p->m_fromModel = 1;
        for (const char* base : kSharedBases) {
            if (m->IsDeterminantFor(base, true, false))
                p->SetDeterminantForId(base, true);
        }

        if (p->CompareDefinition(*m, false) == -1) {
            if (dumps != nullptr && dumped.size() < kMaxDumpedItems) {
                dumps->before += p->DumpText();
                dumped.push_back(p);
            }
            const bool calcChanged = p->CalculsDiffer(*m);
            p->UpdateFromModel(*m);
            p->UpdatePatchTime(*m);
            const CRubrique* leader = follow ? FindById(kLeaderIdent) : nullptr;
            if (leader != nullptr && leader != p) {
                p->m_determinantPour = leader->m_determinantPour;
                p->m_certificatPoint = leader->m_certificatPoint;
                Insert(p, leader);
            }
            if (p->m_ident == kNumberedIdent && p->GetFieldNum(kValeur) == kPlaceholderNumber)
                p->SetFieldNum(kValeur, m->GetFieldNum(kValeur));
            if (p->m_genre == kDonnee && (m->m_modes & kModeReporte) != 0)
                p->m_modes |= kModeReporte;
            replaced += DisplayName(*p) + (calcChanged ? " <<<<<<<<<<<<< (Calcul)" : "") + "\r\n";
        } else {
            p->UpdateModelNamesFrom(*m);
            p->UpdatePatchTime(*m);
            // The carry is the user's and no difference of definition: a
            // model that gives it to a data item raises the item's
            // generation, and the file takes it then, once.
            if (renewed && p->m_genre == kDonnee && (m->m_modes & kModeReporte) != 0 &&
                (p->m_modes & kModeReporte) == 0) {
                p->m_modes |= kModeReporte;
                replaced += DisplayName(*p) + "\r\n";
            }
        }

        // Tabs of the user's own making keep the item.
        p->m_tabsModele = m->GetTabList(-1);
        for (const std::string& tab : SplitIdents(oldTabs)) {
            if (tab.size() == 8 && !ListHas(modelTabs, tab))
                ListAdd(p->m_tabsModele, tab);
        }
        if (p->GetActiveNameResetLevel() < nameLevel) {
            p->RestoreModelNames(0);
            p->SwitchNameResetLevel(nameLevel);
        }
        if (move) {
            Insert(p, previous[kind]);
            p->SwitchPositionResetLevel(m->GetActivePositionResetLevel());
        }
        previous[kind] = p;
    }

    if (dumps != nullptr) {
        for (const CRubrique* item : dumped)
            dumps->after += item->DumpText();
    }
    std::string report;
    if (!added.empty())
        report += "Rubriques ajout\xE9"
                  "es depuis le mod\xE8le :\r\n-----------------------------------\r\n" +
                  added + "\r\n";
    if (!replaced.empty())
        report += "Rubriques remplac\xE9"
                  "es depuis le mod\xE8le :\r\n-------------------------------------\r\n" +
                  replaced + "\r\n";
    return report;
}
