#include "duzazore/exchange/CExportModelState.h"

#include <algorithm>
#include <optional>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CExportModel.h"
#include "duzazore/document/CExportModelList.h"
#include "duzazore/document/ExportModelFile.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/exchange/CExportModeState.h"
#include "duzazore/exchange/CExportModelChoiceState.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

namespace {

constexpr uint32_t kFieldBits = 0xFFFFF;
constexpr int kOpeningPreset = 415;

bool IsBlockStart(int32_t kind)
{
    return kind >= CExportElement::kBlockOnce && kind <= CExportElement::kBlockEachMonthAndTotal;
}

bool IsBlock(int32_t kind)
{
    return IsBlockStart(kind) || kind == CExportElement::kBlockEnd;
}

// The deepest nesting of the elements; -1 when an end comes before its
// start.
int MaxDepth(const CExportModel& model)
{
    int depth = 0;
    int deepest = 0;
    for (int i = 0; i < model.GetCount(); ++i) {
        const int32_t kind = model.GetElement(i)->GetKind();
        depth += IsBlockStart(kind) ? 1 : kind == CExportElement::kBlockEnd ? -1 : 0;
        if (depth < 0)
            return -1;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

}  // namespace

CExportModelState::CExportModelState(CDuzazoreDoc& doc, CExportModel& model)
    : m_doc(doc)
    , m_model(model)
{
    m_fields.SetCallback([this](int row, int) {
        m_selectedField = row >= 0 ? int(uint32_t(m_fields.GetItemValue(row)) & kFieldBits) : 0;
    });
    m_elements.SetCallback([this](int row, int) { m_selected = row; });
}

CExportModelState::~CExportModelState() = default;

void CExportModelState::Open()
{
    m_copy = std::make_unique<CExportModel>(m_model, false);
    m_name = m_model.GetName().GetText();
    m_names = m_model.GetNamesMode() > 0;
    m_namesWithPrefix = m_model.GetNamesMode() > 1;
    m_quotes = m_model.GetQuoteStrings();
    m_format = m_model.GetFormat();
    m_separator = CExportModeState::SeparatorIndex(m_model.GetSeparator());
    m_categories.ApplyPreset(kOpeningPreset);
    m_categories.SetCategories(CRubriqueCategories::kDonnees | CRubriqueCategories::kAlphanum |
                               CRubriqueCategories::kEmploye);
    m_categories.Apply();
    Fill();
    m_selected = -1;
    if (m_copy->GetCount() == 0 && m_format != CExportModel::kFormatFixed) {
        AddBlock(CExportElement::kBlockOnce);
        SetBlockKind(CExportElement::kBlockEachEmployee);
    }
    ShowElements();
}

std::string CExportModelState::Caption() const
{
    return LangString(unsigned(kTemplate) * 100000u) + " " + m_name;
}

// ---- fields

void CExportModelState::ApplyPreset(int radio)
{
    m_categories.ApplyPreset(radio);
    Fill();
}

void CExportModelState::OnBoxClicked(int boxId, bool checked)
{
    m_categories.OnBoxClicked(boxId, checked);
    Fill();
}

void CExportModelState::SetSearchText(const std::string& text)
{
    m_search = text;
    std::string folded = text;
    StringToUpperNoAccent(folded);
    if (folded == m_filter)
        return;
    m_filter = folded;
    Fill();
}

void CExportModelState::SelectEndField(bool last)
{
    if (m_fields.GetCount() == 0)
        return;
    const int row = m_fields.SelectItem(last ? m_fields.GetCount() - 1 : 0);
    m_selectedField = int(uint32_t(m_fields.GetItemValue(row)) & kFieldBits);
}

void CExportModelState::Fill()
{
    RubriqueListRequest request;
    request.kindMask = m_categories.KindMask();
    request.requestWord = m_categories.RequestWord();
    request.filter = m_filter;
    FillRubriqueListCtrl(m_doc.GetTable(), 0, false, m_selectedField, m_fields, request);
}

// ---- elements

void CExportModelState::ShowElements()
{
    m_elements.RemoveAll(true);
    for (int i = 0; i < m_copy->GetCount(); ++i) {
        const CExportElement& element = *m_copy->GetElement(i);
        std::string number;
        std::string prefix;
        std::string name = element.GetTitle().GetText();
        int icon = -1;  // no picture but for a field
        switch (element.GetKind()) {
        case CExportElement::kField: {
            rub::FieldId fieldId = 0;
            CRubrique* item = m_doc.GetTable().FindByRef(element.GetReference(), fieldId);
            if (item == nullptr) {
                name = LangString(kStrUnknownItem);
                break;
            }
            number = item->GetFieldNum(rub::SubFieldOf(fieldId));
            name = item->GetName(fieldId | rub::FieldId(rub::kNameWithPrefix));
            const size_t colon = name.find(':');
            if (colon != std::string::npos) {
                prefix = name.substr(0, colon + 1) + " ";
                name.erase(0, colon + 1);
            }
            icon = GetRubriqueFieldIcon(m_doc.GetTable(), *item, fieldId, 0, false);
            break;
        }
        case CExportElement::kCalculation:
            prefix = LangString(kStrCalculationRow);
            break;
        case CExportElement::kBlockEnd:
            prefix = LangString(kStrBlockEndRow);
            break;
        default:
            prefix = LangString(kStrBlockStartRow);
            break;
        }
        const int row = m_elements.AddItem({std::to_string(i + 1), number, prefix, name});
        m_elements.SetItemCheck(row, icon);
    }
    m_elements.EndUpdate();
    if (m_selected >= m_copy->GetCount())
        m_selected = m_copy->GetCount() - 1;
    m_elements.SelectItem(m_selected);
}

void CExportModelState::Select(int index)
{
    m_selected = index >= 0 && index < m_copy->GetCount() ? index : -1;
    m_elements.SelectItem(m_selected);
}

int CExportModelState::DepthAt(int index) const
{
    int depth = 0;
    for (int i = 0; i <= index && i < m_copy->GetCount(); ++i) {
        const int32_t kind = m_copy->GetElement(i)->GetKind();
        depth += IsBlockStart(kind) ? 1 : kind == CExportElement::kBlockEnd ? -1 : 0;
    }
    return depth;
}

bool CExportModelState::DownEnabled() const
{
    return m_selected >= 0 && m_selected < m_copy->GetCount() - 1;
}

CExportElement* CExportModelState::Insert(const std::string& reference, int32_t kind)
{
    CExportElement* element = m_copy->InsertElement(m_selected + 1, reference, kind);
    m_selected = m_selected + 1;
    return element;
}

void CExportModelState::OnPut()
{
    if (m_selectedField == 0)
        return;
    const std::string reference = m_doc.GetTable().GetFieldRef(m_selectedField);
    if (reference.empty())
        return;
    CExportElement* element = Insert(reference, CExportElement::kField);
    if (m_format != CExportModel::kFormatFixed)
        element->SetEndSeparator(EscapeChar(m_copy->GetSeparator()));
    ShowElements();
}

void CExportModelState::OnAddCalculation()
{
    std::string reference;
    MakeRandomIdent(reference);
    CExportElement* element = Insert(reference, CExportElement::kCalculation);
    element->GetTitle().SetText(LangString(kStrCalculationTitle));
    if (m_format != CExportModel::kFormatFixed)
        element->SetEndSeparator(EscapeChar(m_copy->GetSeparator()));
    ShowElements();
    OnCalculation();
}

void CExportModelState::AddBlock(int32_t kind)
{
    std::string reference;
    MakeRandomIdent(reference);
    const std::string title =
        platform::FillArguments(LangString(kStrBlockTitle), {std::to_string(++m_blockNumber)});
    const int at = m_selected + 1;
    m_copy->InsertElement(at, reference, CExportElement::kBlockEnd)->GetTitle().SetText(title);
    m_copy->InsertElement(at, reference, kind)->GetTitle().SetText(title);
    m_selected = at;
}

void CExportModelState::OnAddBlock()
{
    if (!AddBlockEnabled())
        return;
    AddBlock(CExportElement::kBlockOnce);
    ShowElements();
}

void CExportModelState::OnRemove()
{
    if (m_selected < 0)
        return;
    const CExportElement& element = *m_copy->GetElement(m_selected);
    if (IsBlock(element.GetKind())) {
        const std::string reference = element.GetReference();
        for (int i = m_copy->GetCount() - 1; i >= 0; --i) {
            if (IsBlock(m_copy->GetElement(i)->GetKind()) &&
                m_copy->GetElement(i)->GetReference() == reference) {
                m_copy->RemoveElement(i);
                if (i < m_selected)
                    --m_selected;
            }
        }
    } else {
        m_copy->RemoveElement(m_selected);
    }
    ShowElements();
}

int CExportModelState::PartnerOf(int index) const
{
    const CExportElement& element = *m_copy->GetElement(index);
    for (int i = 0; i < m_copy->GetCount(); ++i) {
        const CExportElement& other = *m_copy->GetElement(i);
        if (i != index && IsBlock(other.GetKind()) && other.GetReference() == element.GetReference())
            return i;
    }
    return -1;
}

bool CExportModelState::MoveTo(int from, int to)
{
    m_copy->MoveElement(from, to);
    if (MaxDepth(*m_copy) < 0 || MaxDepth(*m_copy) > 2) {
        m_copy->MoveElement(to, from);
        return false;
    }
    m_selected = to;
    ShowElements();
    return true;
}

// A block element never passes another one, but for a block end that
// jumps a whole neighbouring block: so blocks stay nested.
void CExportModelState::OnUp()
{
    if (!UpEnabled())
        return;
    const int32_t kind = m_copy->GetElement(m_selected)->GetKind();
    const int32_t above = m_copy->GetElement(m_selected - 1)->GetKind();
    if (!IsBlock(kind) || !IsBlock(above))
        MoveTo(m_selected, m_selected - 1);
    else if (kind == CExportElement::kBlockEnd && above == CExportElement::kBlockEnd &&
             PartnerOf(m_selected - 1) >= 0)
        MoveTo(m_selected, PartnerOf(m_selected - 1));
}

void CExportModelState::OnDown()
{
    if (!DownEnabled())
        return;
    const int32_t kind = m_copy->GetElement(m_selected)->GetKind();
    const int32_t below = m_copy->GetElement(m_selected + 1)->GetKind();
    if (!IsBlock(kind) || !IsBlock(below))
        MoveTo(m_selected, m_selected + 1);
    else if (kind == CExportElement::kBlockEnd && IsBlockStart(below) && PartnerOf(m_selected + 1) >= 0)
        MoveTo(m_selected, PartnerOf(m_selected + 1));
}

// ---- settings

void CExportModelState::SetName(const std::string& name)
{
    m_name = name;
    m_copy->GetName().SetText(name);
}

void CExportModelState::SetSeparatorIndex(int index)
{
    m_separator = index;
    m_copy->SetSeparator(CExportModeState::SeparatorOf(index));
}

void CExportModelState::OnFileNameCalc()
{
    std::string tokens = m_copy->GetFileNameCalc();
    if (CCalculState::Edit(&m_doc, &m_doc.GetTable(), m_name, tokens))
        m_copy->SetFileNameCalc(tokens);
}

// ---- properties

CExportModelState::Selection CExportModelState::GetSelection() const
{
    if (m_selected < 0)
        return Selection::kNone;
    const int32_t kind = m_copy->GetElement(m_selected)->GetKind();
    return kind == CExportElement::kField         ? Selection::kField
           : kind == CExportElement::kCalculation ? Selection::kCalculation
                                                  : Selection::kBlock;
}

std::string CExportModelState::PropertiesTitle() const
{
    return LangString(unsigned(kStrPropertiesFirst + int(GetSelection())));
}

CExportElement* CExportModelState::BlockStart() const
{
    if (GetSelection() != Selection::kBlock)
        return nullptr;
    CExportElement* element = m_copy->GetElement(m_selected);
    if (element->GetKind() != CExportElement::kBlockEnd)
        return element;
    const int partner = PartnerOf(m_selected);
    return partner >= 0 ? m_copy->GetElement(partner) : nullptr;
}

CExportElement* CExportModelState::BlockEnd() const
{
    if (GetSelection() != Selection::kBlock)
        return nullptr;
    CExportElement* element = m_copy->GetElement(m_selected);
    if (element->GetKind() == CExportElement::kBlockEnd)
        return element;
    const int partner = PartnerOf(m_selected);
    return partner >= 0 ? m_copy->GetElement(partner) : nullptr;
}

std::string CExportModelState::ElementName() const
{
    return m_selected >= 0 ? m_copy->GetElement(m_selected)->GetTitle().GetText() : std::string();
}

void CExportModelState::SetElementName(const std::string& name)
{
    if (m_selected < 0)
        return;
    for (CExportElement* element : {m_copy->GetElement(m_selected), BlockStart(), BlockEnd()})
        if (element != nullptr)
            element->GetTitle().SetText(name);
    m_elements.SetCurrentItemText(3, name);
}

int CExportModelState::BlockKind() const
{
    const CExportElement* start = BlockStart();
    return start != nullptr ? start->GetKind() : 0;
}

void CExportModelState::SetBlockKind(int kind)
{
    CExportElement* start = BlockStart();
    if (start == nullptr || !IsBlockStart(kind))
        return;
    start->SetKind(kind);
    CExportElement* end = BlockEnd();
    if (end != nullptr && m_format != CExportModel::kFormatFixed &&
        (kind == CExportElement::kBlockEachEmployee || kind == CExportElement::kBlockEachEmployeeAndTotal))
        end->SetEndSeparator(EscapeChar('\n'));
}

std::string CExportModelState::EndSeparator() const
{
    const CExportElement* element = GetSelection() == Selection::kBlock ? BlockEnd()
                                    : m_selected >= 0                   ? m_copy->GetElement(m_selected)
                                                                        : nullptr;
    return element != nullptr ? element->GetEndSeparator() : std::string();
}

void CExportModelState::SetEndSeparator(const std::string& escaped)
{
    CExportElement* element = GetSelection() == Selection::kBlock ? BlockEnd()
                              : m_selected >= 0                   ? m_copy->GetElement(m_selected)
                                                                  : nullptr;
    if (element != nullptr)
        element->SetEndSeparator(escaped);
}

int CExportModelState::FixedLength() const
{
    return m_selected >= 0 ? m_copy->GetElement(m_selected)->GetFixedLength() : 0;
}

void CExportModelState::SetFixedLength(int length)
{
    if (m_selected >= 0)
        m_copy->GetElement(m_selected)->SetFixedLength(length);
}

int CExportModelState::Alignment() const
{
    return m_selected >= 0 ? m_copy->GetElement(m_selected)->GetAlignment() : 0;
}

void CExportModelState::SetAlignment(int alignment)
{
    if (m_selected >= 0)
        m_copy->GetElement(m_selected)->SetAlignment(alignment);
}

void CExportModelState::OnCalculation()
{
    if (!CalculationButtonShown())
        return;
    CExportElement& element = *m_copy->GetElement(m_selected);
    std::string tokens = element.GetCalculation();
    if (CCalculState::Edit(&m_doc, &m_doc.GetTable(), element.GetTitle().GetText(), tokens))
        element.SetCalculation(tokens);
}

bool CExportModelState::CalculationButtonShown() const
{
    return m_selected >= 0 && (GetSelection() == Selection::kCalculation ||
                               IsBlockStart(m_copy->GetElement(m_selected)->GetKind()));
}

bool CExportModelState::FixedControlsShown() const
{
    const Selection selection = GetSelection();
    return m_format == CExportModel::kFormatFixed &&
           (selection == Selection::kField || selection == Selection::kCalculation);
}

bool CExportModelState::EndSeparatorShown() const
{
    const Selection selection = GetSelection();
    return selection != Selection::kNone &&
           !(m_format == CExportModel::kFormatColumns &&
             (selection == Selection::kField || selection == Selection::kCalculation));
}

// ---- model file

void CExportModelState::OnExportModel()
{
    CExportModel written(*m_copy, true);
    written.SetNamesMode(!m_names ? 0 : m_namesWithPrefix ? 2 : 1);
    written.SetQuoteStrings(m_quotes);
    written.SetFormat(m_format);
    platform::FileChoiceRequest request;
    request.save = true;
    request.defaultExtension = "IES6";
    request.filter = LangString(kStrModelFilter);
    request.title = LangString(kStrExportTitle);
    request.initialFile = platform::Cp1252ToUtf8(ProposeModelFileName(written));
    request.overwritePrompt = true;
    const std::optional<std::string> path = platform::ChooseFile(request);
    if (!path)
        return;
    platform::Ui().SetBusyCursor(true);
    ExportModelFile(written, *path);
    platform::Ui().SetBusyCursor(false);
}

void CExportModelState::OnImportModel()
{
    platform::FileChoiceRequest request;
    request.filter = LangString(kStrModelFilters);
    request.title = LangString(kStrImportTitle);
    request.mustExist = true;
    const std::optional<std::string> path = platform::ChooseFile(request);
    if (!path)
        return;
    CExportModelList models;
    platform::Ui().SetBusyCursor(true);
    ReadModelFile(*path, models);
    platform::Ui().SetBusyCursor(false);
    int chosen = models.GetCount() == 1 ? 0 : -1;
    if (models.GetCount() > 1) {
        std::vector<std::string> names;
        for (int i = 0; i < models.GetCount(); ++i)
            names.push_back(models.GetModel(i)->GetName().GetText());
        CExportModelChoiceState choice(names);
        if (platform::Ui().RunDialog(CExportModelChoiceState::kTemplate, choice) == platform::kOk)
            chosen = choice.m_selected;
    }
    const CExportModel* model = models.GetModel(chosen);
    if (model == nullptr)
        return;
    TakeImportedModel(*m_copy, *model);
    m_copy->GetName().SetText(m_name);
    m_names = m_copy->GetNamesMode() > 0;
    m_namesWithPrefix = m_copy->GetNamesMode() > 1;
    m_quotes = m_copy->GetQuoteStrings();
    m_format = m_copy->GetFormat();
    m_separator = CExportModeState::SeparatorIndex(m_copy->GetSeparator());
    m_selected = -1;
    ShowElements();
}

void CExportModelState::OnOK()
{
    m_model.GetName() = m_copy->GetName();
    m_model.GetName().SetText(m_name);
    // The separator first: the elements are then the copy's as they stand.
    m_model.SetSeparator(CExportModeState::SeparatorOf(m_separator));
    m_model.TakeElements(*m_copy, false);
    m_model.UpdateBlockFlags();
    m_model.SetFileNameCalc(m_copy->GetFileNameCalc());
    m_model.SetNamesMode(!m_names ? 0 : m_namesWithPrefix ? 2 : 1);
    m_model.SetQuoteStrings(m_quotes);
    m_model.SetFormat(m_format);
    if (m_doc.IsWritable())
        m_doc.SetModifiedFlag(1);
}
