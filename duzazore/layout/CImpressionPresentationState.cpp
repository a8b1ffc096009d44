// Page setup of a presentation and the paper table.
#include "duzazore/layout/CImpressionPresentationState.h"

#include <algorithm>
#include <sstream>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/layout/CGraList.h"

namespace {

constexpr unsigned kStrNoChain = 42008;  // "(aucune)"
// The paper families: first string (the family's name) and row count.
constexpr std::pair<unsigned, int> kPaperFamilies[] = {
    {45000, 8}, {45020, 6}, {45030, 4}, {45040, 4}, {45050, 31}};
constexpr int32_t kSeparator = CGraList::kSeparatorHeight;

// Tenths of a millimetre in layout units (quarter millimetres).
int32_t Units(int32_t tenths)
{
    // Multiplied before dividing to keep the quarters, and the remainder is dropped: 2100 gives
    // 840, while 7 gives 2.
    return tenths * 4 / 10;
}

// The band boundaries a label row gives.
std::array<int32_t, 5> Boundaries(const std::array<int32_t, 5>& tenths)
{
    // The row holds heights, the result running positions. Heights of 100 and 200 tenths give 40
    // for the first boundary and 40 + 80 + the separator for the second.
    std::array<int32_t, 5> bands{};
    bands[0] = Units(tenths[0]);
    for (size_t i = 1; i < bands.size(); ++i)
        bands[i] = bands[i - 1] + Units(tenths[i]) + kSeparator;
    return bands;
}

// Reduces the kinds to the three handled here: both company kinds become one, and anything unknown
// counts as an employee list.
int32_t NormalKind(int32_t kind)
{
    if (kind == CGraList::kCompany || kind == CGraList::kCompanyToo)
        return CGraList::kCompany;
    return kind == CGraList::kEachEmployee ? CGraList::kEachEmployee : CGraList::kEmployeeList;
}

}  // namespace

// A row is a name, a tab, then the numbers, the five bands and the flags, separated by blanks. A
// failed read makes all later ones fail, so one test at the end covers the whole row.
std::optional<CImpressionPresentationState::Paper> CImpressionPresentationState::ParsePaper(
    const std::string& row)
{
    const size_t tab = row.find('\t');
    if (tab == std::string::npos)
        return std::nullopt;
    Paper paper;
    paper.name = row.substr(0, tab);
    std::istringstream in(row.substr(tab + 1));
    for (int32_t& n : paper.numbers)
        in >> n;
    for (int32_t& n : paper.bands)
        in >> n;
    in >> paper.flags;
    if (in.fail())
        return std::nullopt;
    return paper;
}

std::vector<CImpressionPresentationState::Family> CImpressionPresentationState::PaperTable()
{
    std::vector<Family> families;
    for (const auto& [first, rows] : kPaperFamilies) {
        Family family{LangString(first), {}};
        for (int i = 1; i <= rows; ++i) {
            // Rows follow the family's name directly, here 45001 to 45008 for the first family. A
            // row that cannot be read is left out, so a paper's index need not match its row
            // number.
            if (auto paper = ParsePaper(LangString(first + unsigned(i))))
                family.papers.push_back(*paper);
        }
        families.push_back(std::move(family));
    }
    return families;
}

// The pointers in the table are used again by ApplyTo, so the lists must live until then.
CImpressionPresentationState::CImpressionPresentationState(const CGraList& list,
                                                           const std::vector<const CGraList*>& table,
                                                           int editedSlot)
    : m_families(PaperTable())
    , m_table(table)
    , m_flags(list.GetFlags())
    , m_kind(NormalKind(list.GetKind()))
    , m_period(list.GetPeriodKind())
    , m_splitCalc(list.GetSplitCalc())
    , m_initCalc(list.GetInitCalc())
{
    const auto margins = list.GetMargins();
    // The second and third margins change places here, and ApplyTo swaps them back when it calls
    // SetMargins.
    m_numbers = {list.GetPageWidth(), list.GetPageHeight(), margins[0],       margins[2],
                 margins[1],          margins[3],           list.GetColumns()};
    for (int i = 0; i < CGraList::kBands; ++i)
        m_bands[size_t(i)] = list.GetBand(i);
    // Needs the numbers and the bands, so it must follow both.
    FindPaper(list);
    m_chainedList.push_back({LangString(kStrNoChain), -1});
    for (size_t slot = 0; slot < m_table.size(); ++slot) {
        const CGraList* other = m_table[slot];
        if (other == nullptr || int(slot) == editedSlot || !other->IsForPrinter() || other->IsModel())
            continue;
        // The slot is kept beside the name because skipped lists make the row and the table index
        // differ. m_chained is a row of this list, not a slot.
        m_chainedList.push_back({other->GetName().GetText(), int(slot)});
        if (!list.GetChainedIdent().empty() && other->GetIdent() == list.GetChainedIdent())
            m_chained = int(m_chainedList.size()) - 1;
    }
}

// Takes the first paper with the same page size and number of columns; margins and flags are not
// compared. Without a match the selection stays untouched.
void CImpressionPresentationState::FindPaper(const CGraList& list)
{
    for (size_t f = 0; f < m_families.size(); ++f) {
        for (size_t p = 0; p < m_families[f].papers.size(); ++p) {
            const Paper& paper = m_families[f].papers[p];
            if (paper.numbers[0] != m_numbers[0] || paper.numbers[1] != m_numbers[1] ||
                paper.numbers[6] != list.GetColumns())
                continue;
            // Papers with one column can match whatever their bands; labels must agree in every
            // boundary too.
            if (list.GetColumns() > 1 && Boundaries(paper.bands) != m_bands)
                continue;
            m_family = int(f);
            m_paper = int(p);
            return;
        }
    }
}

void CImpressionPresentationState::ChooseFamily(int index)
{
    if (index < 0 || index >= int(m_families.size()))
        return;
    m_family = index;
    // The old index belonged to the previous family. The numbers stay as they are until a paper is
    // chosen.
    m_paper = -1;
}

// Needs a chosen family; a bad index changes nothing.
void CImpressionPresentationState::ChoosePaper(int index)
{
    if (m_family < 0 || index < 0 || index >= int(m_families[size_t(m_family)].papers.size()))
        return;
    m_paper = index;
    const Paper& paper = m_families[size_t(m_family)].papers[size_t(index)];
    m_numbers = paper.numbers;
    m_flags = paper.flags;
}

bool CImpressionPresentationState::CalcEnabled() const
{
    return m_kind == CGraList::kEmployeeList && m_period != CGraList::kMonth;
}

// The editor works on a copy, so the calculation stays unchanged when it returns false or when no
// editor was given.
void CImpressionPresentationState::EditSplitCalc(const CalcEditor& editor)
{
    std::string tokens = m_splitCalc;
    if (editor && editor(tokens))
        m_splitCalc = tokens;
}

void CImpressionPresentationState::EditInitCalc(const CalcEditor& editor)
{
    std::string tokens = m_initCalc;
    if (editor && editor(tokens))
        m_initCalc = tokens;
}

void CImpressionPresentationState::Accept(const std::array<std::string, kNumbers>& texts)
{
    for (size_t i = 0; i < texts.size(); ++i)
        m_numbers[i] = StringToInt(texts[i].c_str());
    // At least one column is kept, even if the edit was read as 0.
    m_numbers[6] = std::clamp(m_numbers[6], 1, kMaxColumns);
}

void CImpressionPresentationState::ApplyTo(CGraList& list) const
{
    list.SetFlags(m_flags);
    list.SetPageSize(m_numbers[0], m_numbers[1]);
    list.SetMargins(m_numbers[2], m_numbers[4], m_numbers[3], m_numbers[5]);
    list.SetColumns(m_numbers[6]);
    // The first row has slot -1 and stands for no chaining, which is stored as an empty
    // identifier.
    const int slot = m_chainedList[size_t(m_chained)].slot;
    list.SetChainedIdent(slot >= 0 ? m_table[size_t(slot)]->GetIdent() : std::string());
    list.SetKindAndPeriod(m_kind, m_period);
    list.SetSplitCalc(m_splitCalc);
    list.SetInitCalc(m_initCalc);
    for (int i = 0; i < CGraList::kBands; ++i)
        list.SetBand(i, m_bands[size_t(i)]);
}
