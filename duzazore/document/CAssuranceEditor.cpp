/*
 * Lets the fund pages edit a working copy, which reaches the document only through CopyBack. A
 * static table per kind describes each control, and FieldValue and StoreField use its row to pick
 * the record, the column and the conversion. Amounts are stored monthly in either display mode;
 * only the way in and out applies the factor. The selection is a plain pointer into the working
 * list, so whatever removes a fund must select again.
 */
#include "duzazore/document/CAssuranceEditor.h"

#include <algorithm>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/Fract64Text.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/ListedName.h"
#include "platform/UiService.h"

CAssuranceEditor::CAssuranceEditor(Kind kind, const CAssuranceList& documentList, bool annualBase)
    : m_kind(kind)
    , m_annualBase(annualBase)
{
    m_list.Copy(documentList);
    // The first fund by name is selected, which need not be the first in the list.
    const std::vector<CAssurance*> sorted = SortedFunds();
    Select(sorted.empty() ? nullptr : sorted.front());
}

namespace {

using F = CAssuranceEditor;

// A row of a page: the men's field and, for a pair, the women's field
// numbered next.
struct Row {
    int menId;
    int value;
    bool fundWide;
    F::Shown shown;
    bool scaled;
};

// Turns each row into one or two fields. Row 1208 is a pair and gives controls 1208 and 1209; row
// 1227 holds the step, whose number is not below kPairCount, and gives a single field.
std::vector<F::Field> MakeFields(std::initializer_list<Row> rows)
{
    std::vector<F::Field> fields;
    for (const Row& row : rows) {
        fields.push_back({row.menId, row.value, CAssurance::kMan, row.fundWide, row.shown, row.scaled});
        if (row.value < CAssurance::kPairCount)
            fields.push_back(
                {row.menId + 1, row.value, CAssurance::kWoman, row.fundWide, row.shown, row.scaled});
    }
    return fields;
}

// Both pages begin with the start age and the two rates.
constexpr Row kStartAgeRow{1208, CAssurance::kStartAge, false, F::kNumber, false};
constexpr Row kRateRow{1198, CAssurance::kRate, false, F::kPercent, false};
constexpr Row kEmployerRateRow{1200, CAssurance::kEmployerRate, false, F::kPercent, false};

const std::vector<F::Field> kSicknessFields = MakeFields({
    kStartAgeRow,
    kRateRow,
    kEmployerRateRow,
    {1196, CAssurance::kFixed, false, F::kAmount, true},
    {1202, CAssurance::kEmployerFixed, false, F::kAmount, true},
    {1204, CAssurance::kFractionation, false, F::kAmount, false},
    {1210, CAssurance::kMaximum, false, F::kAmount, true},
});

// Control numbers are reused between the pages: 1202 is the employer's fixed amount on the
// sickness page but the maximum age here. An id therefore has a meaning only together with the
// kind.
const std::vector<F::Field> kLppFields = MakeFields({
    kStartAgeRow,
    kRateRow,
    kEmployerRateRow,
    {1229, F::kCorrection, false, F::kAmount, false},
    {1210, CAssurance::kMaximum, true, F::kAmount, true},
    {1206, CAssurance::kEntryThreshold, true, F::kAmount, true},
    {1196, CAssurance::kMinCoordinated, true, F::kAmount, true},
    {1202, CAssurance::kMaxAge, true, F::kNumber, false},
    {1204, CAssurance::kDeduction, true, F::kAmount, true},
    {1227, F::kStep, true, F::kAmount, false},
});

bool IsWholeNumber(int value)
{
    return value == CAssurance::kStartAge || value == CAssurance::kFractionation ||
           value == CAssurance::kMaxAge;
}

}  // namespace

const std::vector<CAssuranceEditor::Field>& CAssuranceEditor::Fields() const
{
    return m_kind == kLpp ? kLppFields : kSicknessFields;
}

// Pairs are read with GetStored, not GetValue, so an empty women's value shows as empty instead of
// repeating the men's figure. An empty step or correction, however, reads as 0.
Fract64 CAssuranceEditor::FieldValue(const Field& field) const
{
    const CAssurance* record = field.fundWide ? m_selected : GetBracketRecord();
    if (!record)
        return Fract64::NaN();
    Fract64 value;
    if (field.value == kStep)
        value = record->GetStep();
    else if (field.value == kCorrection)
        value = record->GetCorrection();
    else
        value = record->GetStored(CAssurance::Pair(field.value), field.sex);
    return field.scaled ? ShowAmount(value) : value;
}

void CAssuranceEditor::StoreField(const Field& field, const std::string& text)
{
    CAssurance* record = field.fundWide ? m_selected : GetBracketRecord();
    if (!record || (field.fundWide && !FundFieldsEditable()))
        return;
    Fract64 value = TextToFract64(text);
    // The empty test comes first because StringToInt returns a plain integer and could not keep a
    // cleared field empty.
    if (!value.IsNaN() && IsWholeNumber(field.value))
        value = Fract64(StringToInt(text.c_str()));
    else if (field.scaled)
        value = StoreAmount(value);
    if (field.value == kStep)
        record->SetStep(value);
    else if (field.value == kCorrection)
        record->SetCorrection(value);
    else
        record->SetValue(CAssurance::Pair(field.value), field.sex, value);
}

std::vector<CAssurance*> CAssuranceEditor::SortedFunds() const
{
    std::vector<CAssurance*> funds;
    for (int i = 0; i < m_list.GetCount(); ++i)
        funds.push_back(m_list.GetAt(i));
    // The stable sort keeps funds whose names differ only in case in their list order.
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
    // GetBracket serves as both range check and creation: a number outside 0 to 4 gives null and
    // leaves the current bracket alone. Just showing bracket 3 adds the missing records up to it
    // to the working copy.
    if (m_selected && m_selected->GetBracket(bracket))
        m_bracket = bracket;
}

CAssurance* CAssuranceEditor::GetBracketRecord() const
{
    return m_selected ? m_selected->GetBracket(m_bracket) : nullptr;
}

Fract64 CAssuranceEditor::ShowAmount(const Fract64& monthly) const
{
    // With factor 1 the stored amount is shown unrounded. Annually, 100.33 becomes 1203.96 and is
    // shown as 1203.95.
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
    // The quotient is not rounded to 0.05: 1000 a year is stored as about 83.3333, and
    // ShowAmount's rounding brings back 1000. Rounding here to 83.35 would show 1000.20.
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
    // The leading :: reaches the free function, which the member of the same name hides.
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
    // This comparison respects case, so changing "abc" to "ABC" passes here and is stopped only by
    // the list check in Rename.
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
    // The returned owner is discarded, which destroys the fund. From here until Select runs,
    // m_selected points to a deleted object and must not be read.
    m_list.Remove(m_selected);
    const std::vector<CAssurance*> sorted = SortedFunds();
    Select(sorted.empty() ? nullptr : sorted.front());
    return true;
}
