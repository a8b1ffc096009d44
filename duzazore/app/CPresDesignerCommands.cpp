// The designer's commands: modes, undo, the clipboard, the style of the
// selection, alignment, the grid, images and the presentation list.
#include <algorithm>
#include <cctype>
#include <iterator>
#include <filesystem>

#include "duzazore/app/CPresDesigner.h"
#include "duzazore/app/CPresDesignerHost.h"
#include "duzazore/app/PresWindowRules.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/layout/CAspectRectangleState.h"
#include "duzazore/layout/CCumulEmployesState.h"
#include "duzazore/layout/CFiltreIndemnitesState.h"
#include "duzazore/layout/CFormatDateState.h"
#include "duzazore/layout/CFormatRubriqueState.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGrilleState.h"
#include "duzazore/layout/CPeriodeCumulState.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

namespace {

enum Command : int {
    kDrawMode = 32777,
    kFinish = 802,
    kCancelDrawing = 803,
    kUndo = 57643,
    kRedo = 57644,
    kCut = 57635,
    kCopy = 57634,
    kPaste = 57637,
    kDelete = 32789,
    kFont = 603,
    kChooseColor = 612,
    kAspect = 617,
    kNumberFormat = 622,
    kPeriodCumul = 614,
    kEmployeeCumul = 615,
    kDateFormat = 619,
    kCompress = 620,
    kEditCalc = 621,
    kFilter = 625,
    kImage = 618,
    kGrid = 32843,
    kGridSettings = 32845,
    kPresentationList = 32776,
};

// Black, white, dark and light grey: commands 608 to 611.
constexpr uint32_t kPaletteColors[] = {0x000000, 0xFFFFFF, 0x828282, 0xC0C0C0};

constexpr unsigned kStrImageFilter = 43022;  // "Fichiers image (*.bmp)|*.bmp||"

bool EndsWithBmp(const std::string& text)
{
    if (text.size() < 5)
        return false;
    std::string end = text.substr(text.size() - 4);
    for (char& c : end)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return end == ".bmp";
}

// The folders compared as the file system names them: "Paie" and "paie"
// are two folders.
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec1;
    std::error_code ec2;
    const std::filesystem::path ca = std::filesystem::weakly_canonical(a, ec1);
    const std::filesystem::path cb = std::filesystem::weakly_canonical(b, ec2);
    return !ec1 && !ec2 && ca == cb;
}

}  // namespace

template <typename Change> void CPresDesigner::UndoableChange(int actionId, Change change)
{
    if (!Drawing())
        return;
    PushUndo(actionId);
    change(*m_pres);
    Flush();
    Modified();
}

void CPresDesigner::RegisterCommands()
{
    const auto drawing = [this] { return Drawing(); };
    const auto selection = [this] { return HasSelection(); };
    Set(kDrawMode, {[this] { ToggleDrawMode(); },
                    [this] { return m_doc.IsWritable() && m_pres != nullptr && !m_pres->IsModel(); },
                    [this] { return m_drawMode; }});
    Set(kFinish, {[this] { FinishDrawing(); }, nullptr, nullptr});
    Set(kCancelDrawing, {[this] { CancelDrawing(); }, nullptr, nullptr});
    Set(kUndo, {[this] { Undo(); }, [this] { return Drawing() && !m_undo.empty(); }, nullptr,
                [this] { return preswindow::UndoMenuText(false, GetUndoActionId()); }});
    Set(kRedo, {[this] { Redo(); }, [this] { return Drawing() && !m_redo.empty(); }, nullptr,
                [this] { return preswindow::UndoMenuText(true, GetRedoActionId()); }});
    Set(kCut, {[this] {
                   UndoableChange(kCut, [this](CGraList& pres) {
                       m_clipboard = pres.CopySelectionTo();
                       pres.DeleteSelection();
                   });
               },
               selection, nullptr});
    Set(kCopy, {[this] {
                    if (HasSelection())
                        m_clipboard = m_pres->CopySelectionTo();
                },
                selection, nullptr});
    Set(kPaste,
        {[this] {
             UndoableChange(kPaste, [this](CGraList& pres) { pres.PasteFrom(*m_clipboard); });
             m_tool = kSelectTool;
             m_host.SelectPaletteTool(kSelectTool);
             ShowSelection();
         },
         [this] { return Drawing() && m_clipboard && !m_clipboard->GetObjectList().empty(); }, nullptr});
    Set(kDelete, {[this] {
                      if (!m_drawMode) {
                          m_host.SendDeleteKey();
                          return;
                      }
                      UndoableChange(kDelete, [](CGraList& pres) { pres.DeleteSelection(); });
                      m_host.ShowAlignPalette(false);
                      m_host.SetDesignBarMode(m_tool, 0);
                  },
                  [this] { return !m_drawMode || HasSelection(); }, nullptr});
    // The palette's tools, each chosen while drawing.
    for (int tool :
         {int(kSelectTool), int(CGraObject::kText), int(CGraObject::kRect), int(CGraObject::kGroup),
          int(CGraObject::kLine), int(CGraObject::kImage), int(CGraObject::kAlpha), int(CGraObject::kNumber),
          int(CGraObject::kDate), int(CGraObject::kTime), int(CGraObject::kYesNo), int(CGraObject::kMoney),
          int(CGraObject::kCondLine), int(CGraObject::kCalc)})
        Set(tool, {[this, tool] { SelectTool(tool); }, drawing, nullptr});
    for (int id = 701; id <= 715; ++id) {
        if (id == 702 || id == 703)
            continue;
        Set(id, {[this, id] { UndoableChange(id, [id](CGraList& pres) { pres.AlignSelection(id); }); },
                 drawing, nullptr});
    }
    Set(kGrid, {[this] {
                    m_pres->SetGrid(!m_pres->IsGridOn(), m_pres->GetGridX(), m_pres->GetGridY());
                    m_host.Invalidate();
                    Modified();
                },
                drawing, [this] { return m_pres != nullptr && m_pres->IsGridOn(); }});
    Set(kGridSettings, {[this] { ChooseGrid(); }, drawing, nullptr});
    Set(kPresentationList, {[this] { ListPresentations(); }, [this] { return m_doc.IsWritable(); }, nullptr});
    RegisterStyleCommands();
    RegisterDialogCommands();
}

void CPresDesigner::RegisterStyleCommands()
{
    for (int id = 600; id <= 602; ++id) {
        Set(id, {[this, id] {
                     m_style.justification = id;
                     UndoableChange(id, [id](CGraList& pres) { pres.SetSelectionAlignment(id); });
                 },
                 nullptr, [this, id] { return m_style.justification == id; }});
    }
    for (int id = 605; id <= 607; ++id) {
        Set(id, {[this, id] {
                     m_style.lineWidth = id;
                     UndoableChange(id, [id](CGraList& pres) { pres.SetSelectionLineWidth(id); });
                 },
                 nullptr, [this, id] { return m_style.lineWidth == id; }});
    }
    for (int id = 608; id <= 611; ++id) {
        const uint32_t color = kPaletteColors[id - 608];
        Set(id, {[this, id, color] {
                     m_style.color = color;
                     UndoableChange(id, [color](CGraList& pres) { pres.SetSelectionColor(color); });
                 },
                 nullptr, [this, color] { return m_style.color == color; }});
    }
    // The chooser's button is the one pressed for any colour of its own.
    Set(kChooseColor, {[this] { ChooseColor(); }, nullptr,
                       [this] {
                           return std::find(std::begin(kPaletteColors), std::end(kPaletteColors),
                                            m_style.color) == std::end(kPaletteColors);
                       }});
    Set(kCompress, {[this] {
                        m_style.compress = !m_style.compress;
                        if (Drawing()) {
                            m_pres->SetSelectionCompress(m_style.compress);
                            Modified();
                        }
                    },
                    nullptr, [this] { return m_style.compress; }});
}

void CPresDesigner::RegisterDialogCommands()
{
    Set(kFont, {[this] { ChooseFont(); }, nullptr, nullptr});
    Set(kAspect, {[this] { ChooseAspect(); }, nullptr, nullptr});
    Set(kDateFormat, {[this] { ChooseDateFormat(); }, nullptr, nullptr});
    Set(kNumberFormat, {[this] { ChooseNumberFormat(); }, nullptr, nullptr});
    Set(kPeriodCumul, {[this] { ChooseCumul(false); }, nullptr, [this] { return m_style.periodCumul != 0; }});
    Set(kEmployeeCumul,
        {[this] { ChooseCumul(true); }, nullptr, [this] { return m_style.employeeCumul != 0; }});
    Set(kEditCalc, {[this] { EditCalculation(); }, nullptr, nullptr});
    Set(kFilter, {[this] { ChooseFilter(); }, nullptr, [this] { return m_style.hasText; }});
    Set(kImage, {[this] { ChooseImage(); }, nullptr, nullptr});
}

void CPresDesigner::ChooseFont()
{
    LogFont font = m_style.font;
    if (ChoosePrinterFont(font) == 0)
        return;
    m_style.font = font;
    UndoableChange(kFont, [&font](CGraList& pres) { pres.SetSelectionFont(font); });
}

void CPresDesigner::ChooseColor()
{
    // The copy is taken before the chooser opens and stays when it is
    // cancelled: undoing it changes nothing.
    if (Drawing())
        PushUndo(kChooseColor);
    const std::optional<uint32_t> color = platform::Ui().ChooseColor(m_style.color);
    if (!color)
        return;
    m_style.color = *color;
    if (!Drawing())
        return;
    m_pres->SetSelectionColor(*color);
    Flush();
    Modified();
}

void CPresDesigner::ChooseAspect()
{
    // The selection's common aspect, else the one new objects take.
    CRectAspect aspect;
    if (m_pres == nullptr || !m_pres->GetSelectionAspect(aspect))
        aspect = m_style.aspect;
    CAspectRectangleState state(aspect);
    if (platform::Ui().RunDialog(CAspectRectangleState::kTemplate, state) != platform::kOk)
        return;
    m_style.aspect = state.Result();
    UndoableChange(kAspect, [this](CGraList& pres) { pres.SetSelectionAspect(m_style.aspect); });
}

void CPresDesigner::ChooseNumberFormat()
{
    CValueFormat format;
    if (m_pres == nullptr || !m_pres->GetSelectionNumberFormat(format))
        format = m_style.numberFormat;
    CFormatRubriqueState state(format);
    if (platform::Ui().RunDialog(CFormatRubriqueState::kTemplate, state) != platform::kOk)
        return;
    m_style.numberFormat = state.Result();
    UndoableChange(kNumberFormat,
                   [this](CGraList& pres) { pres.SetSelectionNumberFormat(m_style.numberFormat); });
}

void CPresDesigner::ChooseDateFormat()
{
    if (m_pres == nullptr)
        return;
    CDateAspect common;
    m_pres->GetSelectionDateFormat(common);
    CFormatDateState state(common);
    if (platform::Ui().RunDialog(CFormatDateState::kTemplate, state) != platform::kOk)
        return;
    m_style.dateAspect = state.Aspect();
    UndoableChange(kDateFormat, [&state](CGraList& pres) { pres.SetSelectionDateFormat(state.Aspect()); });
}

void CPresDesigner::ChooseCumul(bool employees)
{
    int32_t value = 0;
    if (employees) {
        CCumulEmployesState state(m_style.employeeCumul);
        if (platform::Ui().RunDialog(CCumulEmployesState::kTemplate, state) != platform::kOk)
            return;
        value = m_style.employeeCumul = state.Value();
    } else {
        CPeriodeCumulState state(m_style.periodCumul);
        if (platform::Ui().RunDialog(CPeriodeCumulState::kTemplate, state) != platform::kOk)
            return;
        value = m_style.periodCumul = state.Value();
    }
    if (!Drawing())
        return;
    if (employees)
        m_pres->SetSelectionEmployeeCumul(value);
    else
        m_pres->SetSelectionPeriodCumul(value);
    Flush();
    Modified();
}

void CPresDesigner::ChooseFilter()
{
    CGraObject* object = Drawing() ? m_pres->GetSingleSelected() : nullptr;
    if (object == nullptr)
        return;
    CFiltreIndemnitesState state(m_doc.GetReasonCodes(), m_doc.GetRubriqueTable(), object->GetText());
    if (platform::Ui().RunDialog(CFiltreIndemnitesState::kTemplate, state) != platform::kOk)
        return;
    m_pres->SetSelectedText(state.Filter());
    Flush();
    Modified();
}

void CPresDesigner::ChooseGrid()
{
    if (!Drawing())
        return;
    CGrilleState state(m_pres->GetGridX(), m_pres->GetGridY(), Millimetres(), m_pres->IsGridOn());
    if (platform::Ui().RunDialog(CGrilleState::kTemplate, state) != platform::kOk)
        return;
    m_doc.SetGridCoordMode(state.Millimetres() ? 1 : 0);
    m_pres->SetGrid(state.Magnetic(), state.StepX(), state.StepY());
    m_host.Invalidate();
    Modified();
}

void CPresDesigner::ChooseImage()
{
    CGraObject* object = Drawing() ? m_pres->GetSingleSelected() : nullptr;
    platform::FileChoiceRequest request;
    const std::string current = object ? object->GetText() : std::string();
    request.initialFile = EndsWithBmp(current) ? platform::Cp1252ToUtf8(current) : std::string();
    request.filter = LangString(kStrImageFilter);
    request.defaultExtension = "BMP";
    request.mustExist = true;
    const std::optional<std::string> chosen = platform::ChooseFile(request);
    if (!chosen)
        return;
    // A file beside the document is named alone: the document's folder is
    // where images are looked up.
    const std::filesystem::path path(*chosen);
    const std::filesystem::path docFolder = std::filesystem::path(m_doc.GetPathName()).parent_path();
    const bool beside = !m_doc.GetPathName().empty() && SameFolder(path.parent_path(), docFolder);
    const std::string name = platform::Utf8ToCp1252(beside ? path.filename().string() : *chosen);
    m_host.SetDesignText(name);
    if (object) {
        m_pres->SetSelectedText(name);
        Flush();
        Modified();
    }
}

void CPresDesigner::ListPresentations()
{
    if (!m_host.ChoosePresentation())
        return;
    m_slot = m_doc.GetCurrentPresentationSlot();
    LoadPresentation();
    if (m_pres == nullptr)
        return;
    if (m_drawMode)
        SaveDrawingStart();
    m_host.SetListPane(m_drawMode ? 0 : m_pres->GetListWidth());
    m_host.Invalidate();
    m_host.SetDesignBarMode(m_tool, 0);
    m_host.SelectPresentation(m_slot);
    m_host.ShowAlignPalette(false);
    Evaluate();
}
