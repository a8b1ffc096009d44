#include "duzazore/app/CPresDesigner.h"

#include <algorithm>
#include <cstdio>

#include "duzazore/app/CPresDesignerHost.h"
#include "duzazore/app/PresWindowRules.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CPresTypeState.h"

namespace {

constexpr int kAutosaveDelay = 20;

bool IsRubriqueTool(int tool)
{
    return CGraObject::IsFieldKind(tool) || tool == CGraObject::kCondLine;
}

// Tools after which the new object is selected and the selection tool returns.
bool SelectsCreated(int tool)
{
    return tool == CGraObject::kText || tool == CGraObject::kGroup || tool == CGraObject::kImage ||
           tool == CGraObject::kCalc;
}

}  // namespace

CPresDesigner::Style::Style()
{
    font.height = -135;
    font.weight = 400;
    font.outPrecision = 3;
    font.clipPrecision = 2;
    font.quality = 1;
    font.pitchAndFamily = 0x22;
    std::snprintf(font.faceName, sizeof(font.faceName), "%s", "Arial");
    InitValueFormat(numberFormat);
}

CPresDesigner::CPresDesigner(CDuzazoreDoc& doc, CPresDesignerHost& host, std::unique_ptr<CGraList>& clipboard)
    : m_doc(doc)
    , m_host(host)
    , m_clipboard(clipboard)
    , m_period(doc.GetCurrentPeriod())
{
    m_doc.Subscribe(this);
    RegisterCommands();
}

CPresDesigner::~CPresDesigner()
{
    m_doc.Unsubscribe(this);
}

// ---- the slot shown

void CPresDesigner::LoadPresentation()
{
    m_pres = m_doc.GetPresentation(m_slot);
    if (m_pres == nullptr)
        return;
    m_doc.SetCurrentPresentation(m_slot);
    m_pres->SortObjects(true);
    m_pres->ResolveJoinedCells(true);
    m_host.SetTitle(m_pres->GetName().GetText());
}

void CPresDesigner::ShowSlot(int slot)
{
    if (m_pres)
        m_pres->ClearSelection();
    m_slot = slot;
    LoadPresentation();
    if (m_pres == nullptr)
        return;
    m_host.SetListPane(m_drawMode ? 0 : m_pres->GetListWidth());
    m_pres->ClearSelection();
    if (m_drawMode)
        SaveDrawingStart();
    Evaluate();
    m_host.Invalidate();
}

void CPresDesigner::Evaluate()
{
    if (m_pres == nullptr)
        return;
    const int employee = m_employee >= 0 ? m_employee : m_doc.GetCurrentEmployee();
    m_pres->Evaluate(nullptr, m_doc.GetDefaultFormat(), employee >= 0 ? m_doc.GetEmployee(employee) : nullptr,
                     m_period, CGraList::kInitRun);
}

void CPresDesigner::ShowEmployeePeriod(int employee, int period)
{
    if (employee == m_employee && period == m_period)
        return;
    m_employee = employee;
    m_period = period;
    m_host.Invalidate();
    Evaluate();
}

void CPresDesigner::OnSelectionChanged(CDuzazoreDoc&, int employee, int period)
{
    ShowEmployeePeriod(employee, period < 0 ? m_period : period);
}

void CPresDesigner::OnPresentationsChanging(CDuzazoreDoc&, bool after)
{
    if (!after) {
        m_pres = nullptr;
        return;
    }
    m_pres = m_doc.GetPresentation(m_slot);
    if (m_pres == nullptr) {
        // Undo would bring back a presentation the document no longer counts.
        if (m_drawMode)
            ChangeDrawMode();
        m_host.SlotEmptied();
        return;
    }
    m_host.SetTitle(m_pres->GetName().GetText());
    m_host.Invalidate();
    if (!m_drawMode)
        Evaluate();
}

// ---- modes

void CPresDesigner::ChangeDrawMode()
{
    m_drawMode = !m_drawMode;
    m_host.SetDrawMode(m_drawMode);
    m_host.SetListPane(m_drawMode || m_pres == nullptr ? 0 : m_pres->GetListWidth());
    m_host.ShowObjectPalette(m_drawMode);
    m_host.ShowAlignPalette(false);
    m_host.ShowMainToolBar(!m_drawMode);
    m_host.ShowDesignBar(m_drawMode);
    m_host.ShowRulers(m_drawMode);
    if (m_drawMode) {
        m_host.SelectPaletteTool(m_tool);
        SaveDrawingStart();
    } else {
        m_startCopy.reset();
        m_undo.clear();
        m_redo.clear();
    }
    if (m_pres) {
        m_pres->ClearSelection();
        LoadPresentation();
        if (m_drawMode)
            m_pres->ResolveJoinedCells(true);
        else
            Evaluate();
    }
    m_host.Invalidate();
    m_host.SetStatusInfo(std::string());
}

void CPresDesigner::SaveDrawingStart()
{
    m_undo.clear();
    m_redo.clear();
    m_startCopy = std::make_unique<CGraList>();
    m_pres->CopyTo(*m_startCopy, true);
}

void CPresDesigner::ToggleDrawMode()
{
    if (m_pres)
        ChangeDrawMode();
}

void CPresDesigner::FinishDrawing()
{
    if (!Drawing())
        return;
    CPresTypeState::CheckKind(*m_pres);
    m_pres->ResolveJoinedCells(false);
    ChangeDrawMode();
    m_doc.ScheduleAutosave(kAutosaveDelay);
    m_doc.SetModifiedFlag(1);
}

void CPresDesigner::CancelDrawing()
{
    if (!Drawing() || !m_startCopy)
        return;
    PutInSlot(std::move(m_startCopy));
    ChangeDrawMode();
}

std::unique_ptr<CGraList> CPresDesigner::PutInSlot(std::unique_ptr<CGraList> list)
{
    // Inside the document's notice: every window of the slot lets go first.
    std::unique_ptr<CGraList> old = m_doc.SwapPresentation(m_slot, std::move(list));
    m_pres = m_doc.GetPresentation(m_slot);
    return old;
}

// ---- undo

void CPresDesigner::PushUndo(int actionId)
{
    if (m_pres == nullptr)
        return;
    auto copy = std::make_unique<CGraList>();
    m_pres->CopyTo(*copy, true);
    copy->SetActionId(actionId);
    m_undo.push_front(std::move(copy));
    if (m_undo.size() > kStackSize)
        m_undo.pop_back();
}

void CPresDesigner::SwapStacks(std::deque<std::unique_ptr<CGraList>>& from,
                               std::deque<std::unique_ptr<CGraList>>& to)
{
    if (!Drawing() || from.empty())
        return;
    std::unique_ptr<CGraList> popped = std::move(from.front());
    from.pop_front();
    to.push_front(PutInSlot(std::move(popped)));
    if (to.size() > kStackSize)
        to.pop_back();
    if (m_pres == nullptr)
        return;
    m_pres->RefreshSelection();
    SelectTool(kSelectTool);
    ShowSelection();
    m_host.SetStatusInfo(m_pres->GetStatusText(Millimetres()));
    m_host.Invalidate();
    Modified();
}

void CPresDesigner::Undo()
{
    SwapStacks(m_undo, m_redo);
}

void CPresDesigner::Redo()
{
    SwapStacks(m_redo, m_undo);
}

int CPresDesigner::GetUndoActionId() const
{
    return m_drawMode && !m_undo.empty() ? m_undo.front()->GetActionId() : 0;
}

int CPresDesigner::GetRedoActionId() const
{
    return Drawing() && !m_redo.empty() ? m_pres->GetActionId() : 0;
}

// ---- tools and style

void CPresDesigner::SelectTool(int tool)
{
    m_tool = tool;
    // A rectangle is filled white; anything else drawn in black.
    if (tool == CGraObject::kRect && m_style.color == 0x000000)
        m_style.color = 0xFFFFFF;
    else if (tool != CGraObject::kRect && m_style.color == 0xFFFFFF)
        m_style.color = 0x000000;
    m_host.SelectPaletteTool(tool);
    m_host.SetDesignBarMode(tool, 0);
    if (tool != kSelectTool) {
        if (m_pres) {
            m_pres->ClearSelection();
            Flush();
        }
        m_host.ShowAlignPalette(false);
    }
}

void CPresDesigner::ShowSelection()
{
    if (m_pres == nullptr)
        return;
    const std::optional<int32_t> kind = m_pres->GetSelectedKind();
    if (const std::optional<rub::FieldId> field = m_pres->GetSelectedFieldId())
        m_fieldRef = *field;
    const int count = m_pres->GetSelectionCount();
    m_host.ShowAlignPalette(count > 0);
    m_host.SetDesignBarMode(count == 0 ? m_tool : kind.value_or(0), m_fieldRef);
    m_host.SelectDesignField(m_fieldRef);
    m_style.justification = m_pres->GetSelectedAlignment().value_or(m_style.justification);
    m_style.periodCumul = m_pres->GetSelectedPeriodCumul().value_or(m_style.periodCumul);
    m_style.employeeCumul = m_pres->GetSelectedEmployeeCumul().value_or(m_style.employeeCumul);
    m_style.compress = m_pres->GetSelectedCompress().value_or(m_style.compress);
    m_style.lineWidth = m_pres->GetSelectedLineWidth().value_or(m_style.lineWidth);
    m_style.color = m_pres->GetSelectedColor().value_or(m_style.color);
    m_style.font = m_pres->GetSelectedFont().value_or(m_style.font);
    if (count == 1)
        m_style.hasText = m_pres->SelectedHasText();
    if (const std::optional<std::string> text = m_pres->GetSelectedText(0))
        m_host.SetDesignText(*text);
    m_host.SetStatusText(m_pres->GetSelectedLabel());
}

void CPresDesigner::ApplyStyle(CGraObject& object)
{
    if (IsRubriqueTool(m_tool) && m_fieldRef > 0)
        object.SetReferenceById(m_fieldRef);
    object.SetPeriodCumul(m_style.periodCumul);
    object.SetEmployeeCumul(m_style.employeeCumul);
    object.SetCompress(m_style.compress);
    object.SetAlignment(m_style.justification);
    object.SetLineWidth(m_style.lineWidth);
    object.SetColor(m_style.color);
    object.SetFont(m_style.font);
    object.SetForPrinter(m_pres->IsForPrinter());
    object.GetAspect() = m_style.aspect;
    object.GetDateFormat() = m_style.dateAspect;
    object.SetNumberFormat(m_style.numberFormat);
    const bool calc = m_tool == CGraObject::kCalc || m_tool == CGraObject::kCondLine;
    object.SetText(calc ? m_style.calcText : m_host.GetDesignText());
}

// ---- the mouse

bool CPresDesigner::OnLButtonDown(LayoutPoint p, int keyFlags)
{
    if (!Drawing())
        return false;
    m_keys = keyFlags;
    if (m_tool == kSelectTool) {
        PushUndo(kActionMove);
        m_pres->OnLButtonDown(p.x, p.y, keyFlags);
    } else {
        // A field tool without a field chosen in the bar draws nothing.
        m_fieldRef = m_host.GetDesignField();
        if (IsRubriqueTool(m_tool) && m_fieldRef == kNoField)
            return false;
        PushUndo(kActionCreate);
        CGraObject* object = m_pres->BeginNewObject(p.x, p.y, m_tool);
        if (object == nullptr)
            return false;
        ApplyStyle(*object);
    }
    Flush();
    m_captured = true;
    return true;
}

int CPresDesigner::OnMouseMove(LayoutPoint p, int keyFlags, bool captured)
{
    if (!Drawing())
        return 0;
    int cursor = 0;
    m_keys = keyFlags;
    if (captured && m_captured) {
        if (m_tool == kSelectTool)
            m_pres->OnMouseMove(p.x, p.y, keyFlags);
        else
            m_pres->TrackNewObject(p.x, p.y, keyFlags);
        Flush();
    } else {
        cursor = m_tool == kSelectTool ? m_pres->HitTestSelection(p.x, p.y) : 3;
    }
    const std::string status = m_pres->GetStatusText(Millimetres());
    m_host.SetStatusInfo(status.empty() ? preswindow::PointText(p, Millimetres()) : status);
    return cursor;
}

void CPresDesigner::OnLButtonUp(LayoutPoint p)
{
    if (!Drawing() || !m_captured)
        return;
    m_captured = false;
    if (m_tool == kSelectTool) {
        m_pres->OnMouseMove(p.x, p.y, m_keys);
        if (m_pres->OnLButtonUp())
            Modified();
        else if (!m_undo.empty())
            m_undo.pop_front();
        Flush();
        ShowSelection();
        return;
    }
    m_host.ShowAlignPalette(false);
    m_pres->TrackNewObject(p.x, p.y, m_keys);
    CGraObject* object = m_pres->GetNewObject();
    const bool created = m_pres->EndNewObject();
    Flush();
    if (!created)
        return;
    const int tool = m_tool;
    if (IsRubriqueTool(tool))
        m_fieldRef = m_host.GetDesignField();
    if (SelectsCreated(tool)) {
        SelectTool(kSelectTool);
        m_pres->SelectSingle(object);
        Flush();
        m_host.SetDesignBarMode(object->GetKind(), 0);
    }
    Modified();
    if (tool == CGraObject::kCalc)
        EditCalculation();
}

void CPresDesigner::OnLButtonDblClk()
{
    if (Drawing() && m_pres->GetSelectedCalc())
        EditCalculation();
}

// ---- the designer bar

void CPresDesigner::OnDesignText(const std::string& text)
{
    if (!Drawing() || m_pres->GetSingleSelected() == nullptr ||
        m_pres->GetSingleSelected()->GetText() == text)
        return;
    m_pres->SetSelectedText(text);
    Flush();
    Modified();
}

void CPresDesigner::OnFieldChoice()
{
    if (!Drawing())
        return;
    rub::FieldId field = m_host.GetDesignField();
    if (field == kCalcField) {
        EditCalculation();
        return;
    }
    if (field == kOtherField) {
        const std::optional<rub::FieldId> chosen = m_host.ChooseRubrique(m_tool, m_fieldRef);
        const CRubrique* item = chosen ? m_doc.GetRubriqueTable()->FindByNumber(*chosen) : nullptr;
        if (item == nullptr) {
            ShowSelection();
            return;
        }
        const int kind = preswindow::KindForField(*item, *chosen);
        if (m_tool != kSelectTool && m_tool != CGraObject::kCondLine)
            SelectTool(kind);
        m_host.SetDesignBarMode(m_tool == CGraObject::kCondLine ? m_tool : kind, *chosen);
        m_host.SelectDesignField(*chosen);
        m_fieldRef = *chosen;
        field = *chosen;
    }
    if (field < 0)
        return;
    m_fieldRef = field;
    if (m_pres->GetSingleSelected() == nullptr)
        return;
    PushUndo(kActionField);
    m_pres->SetSelectedReference(field);
    Flush();
    Modified();
}

void CPresDesigner::OnLanguageChoice(int language)
{
    if (m_pres == nullptr)
        return;
    m_pres->SetDesignLanguage(language);
    m_host.Invalidate();
}

void CPresDesigner::EditCalculation()
{
    if (m_pres == nullptr)
        return;
    std::string tokens = m_pres->GetSelectedText(1).value_or(m_style.calcText);
    if (!m_host.EditCalculation(tokens))
        return;
    m_style.calcText = tokens;
    m_pres->SetSelectedText(tokens);
    if (m_fieldRef >= 0)
        m_fieldRef = kCalcField;
    m_host.SelectDesignField(m_fieldRef);
    Flush();
    Modified();
}

// ---- helpers

void CPresDesigner::Modified()
{
    m_doc.SetModifiedFlag(1);
}

void CPresDesigner::Flush()
{
    if (m_pres == nullptr)
        return;
    const std::vector<LayoutRect> areas = m_pres->TakeRepaint();
    if (!areas.empty())
        m_host.Repaint(areas);
}

bool CPresDesigner::HasSelection() const
{
    return Drawing() && m_pres->GetSelectionCount() > 0;
}

bool CPresDesigner::Millimetres() const
{
    return m_doc.GetGridCoordMode() != 0;
}
