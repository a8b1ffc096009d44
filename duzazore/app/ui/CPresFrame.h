#pragma once
// A presentation window: the employee list on the left, the designer view
// on the right, and two rulers shown while the presentation is drawn. It
// keeps the designer's rules, gives them the window, the main window's bars
// and the windows of other modules, and as the frame link of the command
// route it runs the rulers and object palette commands.
#include <QWidget>

#include <functional>
#include <memory>

#include "duzazore/app/CPresDesignerHost.h"
#include "duzazore/shell/CCommandTable.h"

class CDuzazoreDoc;
class CDuzazoreFrame;
class CEmplView;
class CGraList;
class CMainFrame;
class CPresDesigner;
class CPresView;
class CRulerBar;
class QSplitter;

class CPresFrame : public QWidget, public CPresDesignerHost, public CCommandTable {
public:
    // documentFrame: the document's table window, which closes this one.
    CPresFrame(CDuzazoreDoc& doc, CDuzazoreFrame& documentFrame, CMainFrame& main,
               std::unique_ptr<CGraList>& clipboard, QWidget* parent = nullptr);
    ~CPresFrame() override;

    CDuzazoreDoc& GetDocument() { return m_doc; }
    CDuzazoreFrame& DocumentFrame() { return m_documentFrame; }
    CPresDesigner& Designer() { return *m_designer; }
    CPresView* GetPresView() const { return m_view; }
    CEmplView* GetEmplView() const { return m_list; }
    CRulerBar* HorizontalRuler() const { return m_hRuler; }
    CRulerBar* VerticalRuler() const { return m_vRuler; }
    bool IsDrawMode() const { return m_drawMode; }
    // The window became the active one: the bars follow its mode.
    void ActivateBars();

    // The calculation editor and the presentation list, given by the program.
    std::function<bool(std::string&)> editCalculation;
    std::function<bool()> choosePresentation;
    std::function<std::optional<rub::FieldId>(int, rub::FieldId)> chooseRubrique;
    // The slot emptied: the program closes the window unless it is the
    // document's main presentation window.
    std::function<void()> onSlotEmptied;

    // ---- CPresDesignerHost
    void SetDrawMode(bool on) override;
    void SetListPane(int width) override;
    void ShowRulers(bool on) override;
    void SetTitle(const std::string& title) override;
    void Invalidate() override;
    void Repaint(const std::vector<LayoutRect>& areas) override;
    void SlotEmptied() override;
    void SendDeleteKey() override;
    void ShowObjectPalette(bool on) override;
    void ShowAlignPalette(bool on) override;
    void ShowMainToolBar(bool on) override;
    void ShowDesignBar(bool on) override;
    void SelectPaletteTool(int tool) override;
    void SetDesignBarMode(int kind, rub::FieldId field) override;
    void SelectDesignField(rub::FieldId field) override;
    rub::FieldId GetDesignField() const override;
    std::string GetDesignText() const override;
    void SetDesignText(const std::string& text) override;
    void SetStatusText(const std::string& text) override;
    void SetStatusInfo(const std::string& text) override;
    void SelectPresentation(int slot) override;
    bool EditCalculation(std::string& tokens) override;
    bool ChoosePresentation() override;
    std::optional<rub::FieldId> ChooseRubrique(int tool, rub::FieldId field) override;

    // ---- the frame link: its own commands, then those of the document's
    // table window (the month's salaries, the screen font, the mode)
    bool HandlesCommand(int id) const override;
    void OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& ui) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FollowView();
    // The document's title, its "*" when modified, the presentation's name
    // and the document's mode.
    void Retitle();
    void RegisterFrameCommands();

    CDuzazoreDoc& m_doc;
    CDuzazoreFrame& m_documentFrame;
    CMainFrame& m_main;
    CRulerBar* m_hRuler;
    CRulerBar* m_vRuler;
    QSplitter* m_splitter;
    CEmplView* m_list;
    CPresView* m_view;
    std::unique_ptr<CPresDesigner> m_designer;
    bool m_drawMode = false;
    std::string m_name;
};
