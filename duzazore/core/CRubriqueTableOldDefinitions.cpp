// The definitions of an older document's field table handed to the items that
// take over its entries.
#include <array>
#include <string>

#include "duzazore/core/COldFieldTable.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/OldRows.h"

using rub::FieldId;

namespace {

constexpr int kSetPostingOnly = 31;
constexpr uint32_t kPrefixParametre = 649;  // "Paramètre de "
constexpr uint32_t kPrefixQuantite = 650;   // "Quantité de "

// The class words of the model's base items, in the order of their slots.
constexpr std::array<const char*, 13> kClassWords{"BRUT", "AVS", "LAA", "LPP", "IMP",   "MAL",    "APG",
                                                  "13E",  "DIV", "SPE", "VAC", "TIERS", "FORFAIT"};
enum ClassSlot { kBrut, kAvs, kLaa, kLpp, kImp, kMal, kApg, k13e, kDiv, kSpe, kVac, kTiers, kForfait };

// The old flag of each base class (0x40 names two).
constexpr std::array<std::pair<uint32_t, ClassSlot>, 12> kFlagClasses{{{0x1, kBrut},
                                                                       {0x2, kAvs},
                                                                       {0x8, kLaa},
                                                                       {0x10, kLpp},
                                                                       {0x20, kImp},
                                                                       {0x40, kMal},
                                                                       {0x40, kApg},
                                                                       {0x80, k13e},
                                                                       {0x100, kDiv},
                                                                       {0x200, kSpe},
                                                                       {0x400, kVac},
                                                                       {0x1000, kTiers}}};

bool IsPersonalRow(int row)
{
    return (row >= 200 && row <= 220) || (row >= 250 && row <= 270) || (row >= 280 && row <= 299);
}

struct ClassItems {
    std::array<std::string, kClassWords.size()> idents;
    FieldId forfait = 0;
};

ClassItems FindClassItems(CRubrique* head)
{
    ClassItems classes;
    for (CRubrique* item = head; item; item = item->GetNext()) {
        if (item->GetGenre() != rub::kBase)
            continue;
        const std::string word = item->GetDeterminantFor(0);
        for (size_t slot = 0; slot < kClassWords.size(); ++slot) {
            if (word == kClassWords[slot]) {
                classes.idents[slot] = item->GetIdent();
                if (slot == kForfait)
                    classes.forfait = rub::MakeFieldId(item->GetNumero(), rub::kValeur);
            }
        }
    }
    return classes;
}

// The names of a personal entry for sub-field k: the part after a code and
// its ':', behind the sub-field's prefix; a translation equal to the French
// name is left out.
CLangStr PersonalNames(const CLangStr& names, int k)
{
    CLangStr prefix;
    if (k == rub::kDeterminant)
        prefix.LoadString(kPrefixParametre);
    else if (k == rub::kQuantite || k == rub::kEQuantite)
        prefix.LoadString(kPrefixQuantite);
    const std::string first = names.GetText(0, 0, false);
    CLangStr out;
    for (int language = 0; language < CLangStr::kSlots; ++language) {
        std::string name = names.GetText(0, language, false);
        if (language > 0 && name == first)
            continue;
        const size_t colon = name.find(':');
        if (colon != std::string::npos) {
            const size_t start = name.find_first_not_of(' ', colon + 1);
            name = start == std::string::npos ? std::string() : name.substr(start);
        }
        if (!name.empty())
            out.SetText(prefix.GetText(0, language, false) + name, 0, language, true);
    }
    return out;
}

// An entry the old document never named (an undefined one) has no name in
// any slot.
bool HasNoName(const CLangStr& names)
{
    for (int language = 0; language < CLangStr::kSlots; ++language) {
        if (!names.GetText(0, language, false).empty())
            return false;
    }
    return true;
}

}  // namespace

void CRubriqueTable::ApplyOldDefinitions(const COldFieldTable& fields,
                                         const std::function<std::string(int row)>& calcTextOf,
                                         bool fromModelMode)
{
    const ClassItems classes = FindClassItems(m_head);
    bool kept103 = false;  // entry 103 kept its flag 0x80
    bool kept111 = false;  // entry 111 kept its flag 0x400
    for (CRubrique* item = m_head; item; item = item->GetNext()) {
        if (item->IsLeftAloneByTakeOver(fromModelMode))
            continue;
        for (int k = rub::kValeur; k <= rub::kEValeur; ++k) {
            int set = 0;
            int row = 0;
            item->GetGralmSource(k, set, row);
            oldrows::OldSetToRow(set, row);
            const FieldId id = rub::MakeFieldId(item->GetNumero(), k);
            if (set == oldrows::kSetEmployee && row != 0 && row != 42 && row != 46) {
                if (k == rub::kValeur && row >= 200 && row <= 299) {
                    std::string text = calcTextOf(row);
                    if (!text.empty()) {
                        ConvertOldText(text, fromModelMode);
                        item->GetField(rub::kValeur)->calcul.SetText(text, this);
                    }
                }
                CLangStr names = fields.GetNames(row);
                if (IsPersonalRow(row))
                    names = PersonalNames(names, k);
                // An entry without a name leaves the item's: no field goes nameless.
                if (!HasNoName(names)) {
                    const CLangStr base = names;
                    const int32_t selector = item->GetGenre() | (k << 16);
                    for (int n = 1; NameUsedElsewhere(names, selector, item); ++n) {
                        for (int language = 0; language < CLangStr::kSlots; ++language) {
                            const std::string name = base.GetText(0, language, false);
                            if (!name.empty())
                                names.SetText(name + " " + std::to_string(n), 0, language, true);
                        }
                    }
                    item->SetFieldNames(k, names);
                }
                if (!(item->GetAutorisations() & rub::kAutDroppable) && fields.GetNumber(row) != 0)
                    item->GetField(k)->numText = std::to_string(fields.GetNumber(row));
            } else if (set != kSetPostingOnly || row == 0) {
                continue;
            }
            if (k == rub::kValeur || k == rub::kEValeur) {
                item->SetCompteDebit(id, fields.GetDebit(row));
                item->SetCompteCredit(id, fields.GetCredit(row));
                item->SetCompteAnalytique(id, fields.GetAnalytic(row));
                item->SetLibelle(id, fields.GetLibelle(row));
                item->SetModeCompta(id, int16_t(fields.GetModeCompta(row)));
            }
            if (k != rub::kValeur)
                continue;
            if (item->GetGenre() == rub::kIndemnite && !item->IsDeterminantFor("OGKBE132", false, false) &&
                row != 136 && row != 139 && row != 140) {
                uint32_t flags = uint32_t(fields.GetDetFlags(row));
                if (row == 230)
                    flags &= ~0x1000u;
                if (set == oldrows::kSetEmployee && row == 103) {
                    if (kept111)
                        flags &= ~0x80u;
                    kept103 = kept103 || (flags & 0x80);
                } else if (set == oldrows::kSetEmployee && row == 111) {
                    if (kept103)
                        flags &= ~0x400u;
                    kept111 = kept111 || (flags & 0x400);
                }
                std::string list = "|";
                for (const auto& [flag, slot] : kFlagClasses) {
                    if (!(flags & flag) || classes.idents[slot].empty())
                        continue;
                    list += classes.idents[slot] + "|";
                    if (slot == kAvs && !classes.idents[kForfait].empty() &&
                        !item->CalculsUseField(classes.forfait, this, 0xFFFFF))
                        list += classes.idents[kForfait] + "|";
                }
                item->SetDeterminantFor(list, -1);
                if (flags & 0x2000)
                    item->ChangeModes2(rub::kMode2Negatif, rub::kMode2Negatif);
            }
            if (item->GetGenre() == rub::kIndemnite || item->GetGenre() == rub::kDeduction)
                item->ChangeModes(rub::kModeReporte, fields.GetCarryOver(row) ? rub::kModeReporte : 0);
        }
    }
}
