// The texts of presentation cells that show a salary item rather than one
// of its values: its number and name, the strips of the bases it counts
// for, and its posting data.
#include <vector>

#include "duzazore/core/AccountCodeExpansion.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CEmplTab.h"

namespace {

constexpr rub::FieldId kNameForValues = 0x8000000;
constexpr rub::FieldId kNameWithPrefix = 0x20000000;
constexpr uint32_t kModes2Negative = 2;
// Bases that the second strip marks apart.
const std::string kAvsOnlyBase = "SAKDKSIW";
const std::string kOtherBase = "NBJKY5JZ";

std::vector<std::string> Identifiers(const std::string& list)
{
    std::vector<std::string> idents = SplitAt(list, '|');
    std::erase(idents, std::string());
    return idents;
}

// Marks, in text, the columns of header named by the bases the item counts for.
void MarkBases(const CRubriqueTable& table, const CRubrique& item, const std::string& header,
               std::string& text, char mark, bool onColumnsOnly)
{
    for (const std::string& ident : Identifiers(item.GetDeterminantFor(-1))) {
        const CRubrique* base = table.FindById(ident);
        if (base == nullptr)
            continue;
        const size_t at = header.find(base->GetDeterminantFor(0) + ",");
        if (at == std::string::npos || at >= text.size() || (onColumnsOnly && at % 5 != 0))
            continue;
        text[at] = mark;
    }
}

}  // namespace

std::string CDuzazoreDoc::GetRubriqueDescription(const std::string& ref, int stripMode, bool showNumber,
                                                 bool showName, bool fullName, const CValueSet* employee,
                                                 int language) const
{
    rub::FieldId id = 0;
    const CRubrique* item = m_table.FindByRef(ref, id);
    if (item == nullptr) {
        if (showName && !ref.empty() && ref[0] != ' ')
            return LangString(kStrItemDeleted) + " (" + ref + ")";
        return std::string();
    }
    std::string text;
    if (showNumber) {
        text = item->GetFieldNum(rub::SubFieldOf(id));
        if (!text.empty())
            text += ' ';
    }
    if (showName)
        text += item->GetName(id | kNameForValues | (fullName ? kNameWithPrefix : 0), language, employee,
                              m_currentPeriod);
    if (showNumber || showName)
        return text;
    if (stripMode == 1 && item->GetGenre() == rub::kIndemnite) {
        static const std::string kHeader = "BRUT,AVS, LAA, LPP, IMP, MAL, 13E, DIV, SPE, VAC, ";
        std::string strip = "0    0    0    0    0    0    0    0    0    0    ";
        const char mark = (item->GetModes2() & kModes2Negative) != 0 ? '2' : '1';
        MarkBases(m_table, *item, kHeader, strip, mark, false);
        return strip;
    }
    if (stripMode != 2)
        return std::string();
    static const std::string kHeader = " +/- BRUT,AVS, LAA, MAL, LPP, IMP, 13E, VAC, Certificat";
    std::string strip;
    if (item->GetGenre() == rub::kIndemnite) {
        strip = "  +  N    N    N    N    N    N    N    N  ";
        if ((item->GetModes2() & kModes2Negative) != 0)
            strip[1] = '-';
    } else {
        strip = " -" + std::string(40, ' ');
    }
    if (item->GetCertificatPoint() >= 0)
        strip += LangString(unsigned(300 + item->GetCertificatPoint()));
    const char mark = CLangState::Instance().Current() == 1 ? 'J' : 'O';
    const std::string list = item->GetDeterminantFor(-1);
    const bool avsOnly = list.find(kAvsOnlyBase, 1) != std::string::npos;
    const bool other = list.find(kOtherBase, 1) != std::string::npos;
    if (avsOnly && !other) {
        strip[11] = '/';
        strip[12] = 'N';
    } else if (!avsOnly && other) {
        strip[11] = '/';
        strip[12] = mark;
    }
    MarkBases(m_table, *item, kHeader, strip, mark, true);
    return strip.substr(1);
}

std::string CDuzazoreDoc::GetRubriquePostingText(const std::string& ref, int mode, bool flag) const
{
    rub::FieldId id = 0;
    CRubrique* item = m_table.FindByRef(ref, id);
    if (item == nullptr)
        return std::string();
    switch (mode) {
    case 1:
        return ExpandPosting(item->GetCompteCredit(id, flag), mode);
    case 2:
        return ExpandPosting(item->GetCompteDebit(id, flag), mode);
    case 3:
        return item->GetLibelle(id, true);
    case 4:
        return std::to_string(item->GetModeCompta(id));
    case 5:
        return ExpandPosting(item->GetCompteAnalytique(id, flag), mode);
    case 6:
        return item->GetCodeTva(id, flag);
    default:
        return std::string();
    }
}

std::string CDuzazoreDoc::ExpandPosting(std::string text, int mode) const
{
    if (text.empty())
        return text;
    const CValueSet* group = GetGroup(m_printedGroup);
    if (group != nullptr) {
        const rub::FieldId codes =
            rub::SpecialFieldId(mode == 5 ? rub::kSpecialGroupAnalytic : rub::kSpecialGroupAccounts);
        std::string groupCode, companyCode;
        group->GetText(groupCode, codes, m_currentPeriod, 0);
        m_company->GetText(companyCode, codes, m_currentPeriod, 0);
        ExpandAccountPlaceholders(text, std::string(), groupCode, companyCode);
    } else if (m_currentSet != nullptr) {
        if (mode == 5)
            ExpandAnalyticCode(*m_currentSet, text, m_currentPeriod);
        else
            ExpandAccountCode(*m_currentSet, text, m_currentPeriod);
    }
    return text;
}

namespace {

// The names of the data forms whose tabs list salary items. Their texts are
// numbered apart: the short numbers of the table hold the nationalities.
constexpr unsigned kTabUsageForms = 164900420;
struct TabUsageForm {
    CDuzazoreDoc::TabList list;
    unsigned name;
};
constexpr TabUsageForm kTabForms[] = {
    {CDuzazoreDoc::kTabsEmployee, kTabUsageForms},
    {CDuzazoreDoc::kTabsMonthSalary, kTabUsageForms + 1},
    {CDuzazoreDoc::kTabsCoefficients, kTabUsageForms + 2},
    {CDuzazoreDoc::kTabsIdentity, kTabUsageForms + 3},
};
constexpr unsigned kGroupTabsName = kTabUsageForms + 4;

}  // namespace

std::string CDuzazoreDoc::GetRubriqueTabUsage(const std::string& ids, const std::string& word) const
{
    std::string found;
    for (const std::string& id : SplitAt(ids, '|')) {
        if (id.size() < 8)
            continue;
        const std::string ident = id.substr(0, 8);
        for (const TabUsageForm& form : kTabForms) {
            for (const CEmplTab* tab = m_tabs[form.list].get(); tab; tab = tab->GetNext()) {
                if (tab->GetId() == ident)
                    found += ", " + LangString(form.name) + " -> " + tab->GetTitle();
            }
        }
        for (const CEmplTab* tab = m_tabs[kTabsGroups].get(); tab; tab = tab->GetNext()) {
            if (tab->GetId() == ident)
                found += ", " + LangString(kGroupTabsName);
        }
    }
    if (found.empty())
        return found;
    return word + ": " + found.substr(2);
}
