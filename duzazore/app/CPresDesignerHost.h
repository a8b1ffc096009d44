#pragma once
// What the presentation designer keeps in step while it works: its window
// (drawing-mode flag, list pane, rulers, title, repaints), the main window's
// palettes, designer bar, toolbar and status bar, and the windows its module
// does not hold (calculation editor, presentation list, item chooser). The
// presentation window implements it; tests record it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "duzazore/core/RubriqueDefs.h"
#include "duzazore/layout/LayoutRect.h"

class CPresDesignerHost {
public:
    virtual ~CPresDesignerHost() = default;

    // ---- the presentation window
    virtual void SetDrawMode(bool on) = 0;
    // Width of the employee list pane; 0 hides it.
    virtual void SetListPane(int width) = 0;
    virtual void ShowRulers(bool on) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // The whole view, or places of the presentation, to paint again.
    virtual void Invalidate() = 0;
    virtual void Repaint(const std::vector<LayoutRect>& areas) = 0;
    // The slot shown emptied: the window closes unless it is the document's
    // main presentation window.
    virtual void SlotEmptied() = 0;
    // The Delete key goes to the focused control (data mode).
    virtual void SendDeleteKey() = 0;

    // ---- the main window's bars
    virtual void ShowObjectPalette(bool on) = 0;
    virtual void ShowAlignPalette(bool on) = 0;
    virtual void ShowMainToolBar(bool on) = 0;
    virtual void ShowDesignBar(bool on) = 0;
    virtual void SelectPaletteTool(int tool) = 0;
    virtual void SetDesignBarMode(int kind, rub::FieldId field) = 0;
    virtual void SelectDesignField(rub::FieldId field) = 0;
    // The field list's chosen entry: a field id, -1 "another field", -2 "by
    // a calculation", -99 none.
    virtual rub::FieldId GetDesignField() const = 0;
    virtual std::string GetDesignText() const = 0;
    virtual void SetDesignText(const std::string& text) = 0;
    // Status panes 0 and 1.
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetStatusInfo(const std::string& text) = 0;
    // The presentation list of the toolbar selects the slot.
    virtual void SelectPresentation(int slot) = 0;

    // ---- windows of other modules
    // The calculation editor on the compiled text; true on OK.
    virtual bool EditCalculation(std::string& tokens) = 0;
    // The document's presentation list; true on OK.
    virtual bool ChoosePresentation() = 0;
    // The item chooser opened for the tool and field; the chosen field.
    virtual std::optional<rub::FieldId> ChooseRubrique(int tool, rub::FieldId field) = 0;
};
