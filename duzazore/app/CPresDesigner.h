#pragma once
// The rules of a presentation window's designer: which presentation slot it
// shows, data mode or drawing mode, the current tool and the style new
// objects take, the undo and redo stacks with the copy taken when drawing
// began, the mouse routed to the presentation's gestures and every designer
// command with its enabling (as the view's link of the command route).
// Bars, rulers and windows of other modules are reached through the host;
// the designer's small dialogs through the UI service.
#include <deque>
#include <memory>
#include <string>

#include "duzazore/core/CDateAspect.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/core/LogFont.h"
#include "duzazore/core/RubriqueDefs.h"
#include "duzazore/document/CDocumentObserver.h"
#include "duzazore/layout/CRectAspect.h"
#include "duzazore/layout/LayoutRect.h"
#include "duzazore/shell/CCommandTable.h"

class CDuzazoreDoc;
class CGraList;
class CGraObject;
class CPresDesignerHost;

class CPresDesigner : public CCommandTable, public CDocumentObserver {
public:
    static constexpr int kSelectTool = 500;
    static constexpr rub::FieldId kNoField = -99;
    static constexpr rub::FieldId kCalcField = -2;
    static constexpr rub::FieldId kOtherField = -1;
    static constexpr size_t kStackSize = 10;
    // Undo actions that are no command: creating, moving, a new field.
    static constexpr int kActionCreate = 42082;
    static constexpr int kActionMove = 42083;
    static constexpr int kActionField = 42088;

    // What a new object receives.
    struct Style {
        Style();
        int32_t justification = 600;
        LogFont font;
        CRectAspect aspect;
        CDateAspect dateAspect;
        CValueFormat numberFormat;
        int32_t lineWidth = 605;
        uint32_t color = 0;
        int32_t periodCumul = 0;
        int32_t employeeCumul = 0;
        bool compress = false;
        bool hasText = false;
        std::string calcText;
    };

    // The clipboard is the program's, shared by every designer; it holds
    // no document.
    CPresDesigner(CDuzazoreDoc& doc, CPresDesignerHost& host, std::unique_ptr<CGraList>& clipboard);
    ~CPresDesigner() override;
    CPresDesigner(const CPresDesigner&) = delete;
    CPresDesigner& operator=(const CPresDesigner&) = delete;

    // ---- the slot shown
    // Shows the slot: the document's current presentation becomes it, the
    // selection is cleared and the presentation evaluated.
    void ShowSlot(int slot);
    int GetSlot() const { return m_slot; }
    CGraList* GetPresentation() const { return m_pres; }
    bool IsDrawMode() const { return m_drawMode; }
    int GetEmployee() const { return m_employee; }
    int GetPeriod() const { return m_period; }
    // The employee whose values are shown (-1: the document's current one)
    // and the period; nothing when both are already shown.
    void ShowEmployeePeriod(int employee, int period);
    // Evaluated for the employee and period, the initial calculation run.
    void Evaluate();

    // ---- modes and undo
    void ToggleDrawMode();  // 32777
    void FinishDrawing();   // 802
    void CancelDrawing();   // 803
    void Undo();
    void Redo();
    void PushUndo(int actionId);
    int GetUndoActionId() const;
    int GetRedoActionId() const;
    size_t UndoCount() const { return m_undo.size(); }
    size_t RedoCount() const { return m_redo.size(); }
    const CGraList* GetStartCopy() const { return m_startCopy.get(); }

    // ---- tools and style
    void SelectTool(int tool);
    int GetTool() const { return m_tool; }
    rub::FieldId GetFieldRef() const { return m_fieldRef; }
    const Style& GetStyle() const { return m_style; }
    // The bars after a gesture, undo, redo or paste: kind, field, text and
    // the style taken from the single selected object.
    void ShowSelection();

    // ---- the mouse (layout units); the press answers whether the view
    // captures the mouse, the move the cursor kind (0 default, 1 move,
    // 2 handle, 3 pencil)
    bool OnLButtonDown(LayoutPoint p, int keyFlags);
    int OnMouseMove(LayoutPoint p, int keyFlags, bool captured);
    void OnLButtonUp(LayoutPoint p);
    void OnLButtonDblClk();

    // ---- the designer bar
    void OnDesignText(const std::string& text);  // edit 109
    void OnFieldChoice();                        // field list 1004
    void OnLanguageChoice(int language);         // language list 1002

    // ---- document notices
    void OnSelectionChanged(CDuzazoreDoc& doc, int employee, int period) override;
    void OnPresentationsChanging(CDuzazoreDoc& doc, bool after) override;

    // The calculation editor on the selected object or the current
    // calculation (621).
    void EditCalculation();

private:
    void RegisterCommands();
    void RegisterStyleCommands();
    void RegisterDialogCommands();
    void ChangeDrawMode();
    void SaveDrawingStart();
    void LoadPresentation();
    // The presentation leaves the slot for the copy; the old one is given back.
    std::unique_ptr<CGraList> PutInSlot(std::unique_ptr<CGraList> list);
    void SwapStacks(std::deque<std::unique_ptr<CGraList>>& from, std::deque<std::unique_ptr<CGraList>>& to);
    void ApplyStyle(CGraObject& object);
    void Modified();
    void Flush();
    bool Drawing() const { return m_drawMode && m_pres != nullptr; }
    bool HasSelection() const;
    bool Millimetres() const;
    // An undo copy, the change to the selection, the document modified.
    template <typename Change> void UndoableChange(int actionId, Change change);
    void ChooseImage();
    void ChooseGrid();
    void ChooseFilter();
    void ChooseDateFormat();
    void ChooseCumul(bool employees);
    void ChooseFont();
    void ChooseAspect();
    void ChooseNumberFormat();
    void ChooseColor();
    void ListPresentations();

    CDuzazoreDoc& m_doc;
    CPresDesignerHost& m_host;
    std::unique_ptr<CGraList>& m_clipboard;
    CGraList* m_pres = nullptr;
    int m_slot = -1;
    int m_employee = -1;
    int m_period = 0;
    bool m_drawMode = false;
    bool m_captured = false;
    int m_keys = 0;
    int m_tool = kSelectTool;
    rub::FieldId m_fieldRef = 0;
    Style m_style;
    std::unique_ptr<CGraList> m_startCopy;
    // Element 0 is the top.
    std::deque<std::unique_ptr<CGraList>> m_undo;
    std::deque<std::unique_ptr<CGraList>> m_redo;
};
