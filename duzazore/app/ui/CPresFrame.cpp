#include "duzazore/app/ui/CPresFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>

#include "duzazore/app/CPresDesigner.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CEmplView.h"
#include "duzazore/app/ui/CFieldToolBar.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/CPresView.h"
#include "duzazore/app/ui/CRulerBar.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/CPrintRunner.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/shell/FrameTitle.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/shell/ui/CMyToolBar.h"
#include "platformui/QtText.h"
#include "platformui/WindowHelp.h"

namespace {

enum Command : int {
    kRulers = 32790,
    kObjectPalette = 32788,
    kPrint = 57607,
    kPrintPreview = 57609,
    kPrintAsBefore = 32883,
    kDraw = 32777,
};

// Help numbers of a command and of a window's control.
constexpr uint32_t kCommandHelp = 0x10000;
constexpr uint32_t kControlHelp = 0x20000;
// The presentation combo, whose page is that of the presentation shown.
constexpr uint32_t kPresentationCombo = 1215;
constexpr int kShowTopic = 1;

constexpr int kListWidth = 150;
constexpr int kRulerGap = 6;  // the horizontal ruler starts past the vertical one

}  // namespace

CPresFrame::CPresFrame(CDuzazoreDoc& doc, CDuzazoreFrame& documentFrame, CMainFrame& main,
                       std::unique_ptr<CGraList>& clipboard, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_documentFrame(documentFrame)
    , m_main(main)
    , m_hRuler(new CRulerBar(true, this))
    , m_vRuler(new CRulerBar(false, this))
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_list(new CEmplView(doc, m_splitter))
    , m_view(new CPresView(doc, m_splitter))
{
    setObjectName("PresFrame");
    // The document window's title changes with the document's title, its
    // modified mark and its mode, which this title shows too.
    connect(&documentFrame, &QWidget::windowTitleChanged, this, [this] { Retitle(); });
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_hRuler, 0, 0, 1, 2);
    grid->addWidget(m_vRuler, 1, 0);
    grid->addWidget(m_splitter, 1, 1);
    // The list folds away while drawing, the view never: a wider or narrower
    // window changes the view, the list keeps its width.
    m_splitter->setCollapsible(0, true);
    m_splitter->setCollapsible(1, false);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kListWidth, 600});
    m_hRuler->SetOrigin(m_vRuler->GetDepth() + kRulerGap);
    m_hRuler->hide();
    m_vRuler->hide();
    m_designer = std::make_unique<CPresDesigner>(doc, *this, clipboard);
    m_view->SetDesigner(m_designer.get());
    m_view->onMouseAt = [this](const QPoint& p) {
        m_hRuler->SetMarker(p.x(), p.y());
        m_vRuler->SetMarker(p.x(), p.y());
    };
    m_view->onGeometry = [this] { FollowView(); };
    m_view->onCommand = [this](int id) { m_main.Execute(id); };
    // The list pane's width goes into the presentation while it shows its
    // values (drawing hides the pane).
    m_list->onWidthChanged = [this](int width) {
        if (!m_drawMode && m_designer->GetPresentation())
            m_designer->GetPresentation()->SetListWidth(width);
    };
    RegisterFrameCommands();
    // F1: the designer's page while drawing, else the page of the
    // presentation shown.
    platformui::SetWindowHelp(this, [this] {
        ShowHelp(ProgramHelpFile(), m_drawMode ? kCommandHelp + kDraw : kControlHelp + kPresentationCombo,
                 kShowTopic);
    });
}

CPresFrame::~CPresFrame()
{
    // A window closed while drawing gives the main toolbar back.
    if (m_drawMode) {
        m_main.ShowMainToolBar(true);
        m_main.HideDesignBar();
        m_main.HideObjectPalette();
        m_main.HideAlignPalette();
    }
    m_view->SetDesigner(nullptr);
}

void CPresFrame::RegisterFrameCommands()
{
    Set(kRulers, {[this] {
                      const bool shown = !m_vRuler->isVisible();
                      m_hRuler->setVisible(shown);
                      m_vRuler->setVisible(shown);
                  },
                  [this] { return m_drawMode; }, [this] { return m_vRuler->isVisible(); }});
    Set(kObjectPalette, {[this] { m_main.ShowObjectPalette(); }, [this] { return m_drawMode; },
                         [this] { return m_main.ObjectPalette()->isVisible(); }});
    // Printing and its preview, from the view's own print jobs.
    CPrintView& jobs = m_view->PrintJobs();
    const auto idle = [&jobs] { return !jobs.IsBusy(); };
    Set(kPrint, {[this] { m_view->PrintRunner().Print(false); }, idle, nullptr});
    Set(kPrintPreview, {[this] { m_view->PrintRunner().Preview(); }, idle, nullptr});
    Set(kPrintAsBefore, {[this] { m_view->PrintRunner().Print(true); },
                         [&jobs] { return !jobs.IsBusy() && jobs.GetPaperWidth() > 0; }, nullptr});
}

bool CPresFrame::HandlesCommand(int id) const
{
    return CCommandTable::HandlesCommand(id) || m_documentFrame.HandlesCommand(id);
}

void CPresFrame::OnCommand(int id)
{
    if (CCommandTable::HandlesCommand(id))
        CCommandTable::OnCommand(id);
    else
        m_documentFrame.OnCommand(id);
}

bool CPresFrame::OnUpdateCommand(CCmdUI& ui)
{
    return CCommandTable::OnUpdateCommand(ui) || m_documentFrame.OnUpdateCommand(ui);
}

void CPresFrame::FollowView()
{
    m_hRuler->SetLength(m_view->viewport()->width());
    m_vRuler->SetLength(m_view->viewport()->height());
    m_hRuler->SetFirstUnit(m_view->horizontalScrollBar()->value());
    m_vRuler->SetFirstUnit(m_view->verticalScrollBar()->value());
}

void CPresFrame::ActivateBars()
{
    m_main.ShowMainToolBar(!m_drawMode);
    if (m_drawMode) {
        // The palette is every window's: it shows this window's tool.
        m_main.SelectPaletteTool(m_designer->GetTool());
        m_main.ShowObjectPalette();
        m_main.ShowDesignBar();
    } else {
        m_main.HideObjectPalette();
        m_main.HideDesignBar();
    }
    m_main.HideAlignPalette();
    ShowRulers(m_drawMode);
    CFieldToolBar* bar = m_main.DesignBar();
    bar->onTextEdited = [this] { m_designer->OnDesignText(GetDesignText()); };
    bar->onFieldChosen = [this] { m_designer->OnFieldChoice(); };
    bar->onLanguageChosen = [this] { m_designer->OnLanguageChoice(m_main.DesignBar()->GetLanguage()); };
    if (m_designer->GetSlot() >= 0) {
        m_main.SelectPresentation(m_designer->GetSlot());
        m_doc.SetCurrentPresentation(m_designer->GetSlot());
    }
}

void CPresFrame::closeEvent(QCloseEvent* event)
{
    m_main.HideObjectPalette();
    if (m_drawMode)
        m_designer->FinishDrawing();
    QWidget::closeEvent(event);
}

// ---- CPresDesignerHost

void CPresFrame::SetDrawMode(bool on)
{
    m_drawMode = on;
}

void CPresFrame::SetListPane(int width)
{
    QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    m_splitter->setSizes({width, std::max(0, total - width)});
}

void CPresFrame::ShowRulers(bool on)
{
    m_hRuler->setVisible(on);
    m_vRuler->setVisible(on);
    FollowView();
}

void CPresFrame::SetTitle(const std::string& title)
{
    m_name = title;
    Retitle();
    // A presentation shown in the window in front is the combo's choice.
    if (m_designer && m_main.ActivePresFrame() == this)
        m_main.SelectPresentation(m_designer->GetSlot());
}

void CPresFrame::Retitle()
{
    // The document's window retitles on every change of language too: the
    // presentation's name and the list's texts follow it.
    if (m_designer && m_designer->GetPresentation())
        m_name = m_designer->GetPresentation()->GetName().GetText();
    setWindowTitle(platformui::ToQt(
        FrameTitle(m_doc.GetTitle(), m_doc.IsModified(), m_name, m_doc.IsCompleteMode() != 0)));
    m_list->Retitle();
}

void CPresFrame::Invalidate()
{
    m_view->UpdateScrollArea();
    m_view->viewport()->update();
}

void CPresFrame::Repaint(const std::vector<LayoutRect>& areas)
{
    m_view->RepaintAreas(areas);
}

void CPresFrame::SlotEmptied()
{
    if (onSlotEmptied)
        onSlotEmptied();
}

void CPresFrame::SendDeleteKey()
{
    if (QWidget* focused = QApplication::focusWidget()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(focused, &press);
    }
}

void CPresFrame::ShowObjectPalette(bool on)
{
    if (on)
        m_main.ShowObjectPalette();
    else
        m_main.HideObjectPalette();
}

void CPresFrame::ShowAlignPalette(bool on)
{
    if (on)
        m_main.ShowAlignPalette();
    else
        m_main.HideAlignPalette();
}

void CPresFrame::ShowMainToolBar(bool on)
{
    m_main.ShowMainToolBar(on);
}

void CPresFrame::ShowDesignBar(bool on)
{
    if (on)
        m_main.ShowDesignBar();
    else
        m_main.HideDesignBar();
}

void CPresFrame::SelectPaletteTool(int tool)
{
    m_main.SelectPaletteTool(tool);
}

void CPresFrame::SetDesignBarMode(int kind, rub::FieldId field)
{
    m_main.SetDesignBarMode(kind, field);
}

void CPresFrame::SelectDesignField(rub::FieldId field)
{
    m_main.DesignBar()->SelectField(field);
}

rub::FieldId CPresFrame::GetDesignField() const
{
    return m_main.DesignBar()->GetField();
}

std::string CPresFrame::GetDesignText() const
{
    return platformui::FromQt(m_main.DesignBar()->GetText());
}

void CPresFrame::SetDesignText(const std::string& text)
{
    m_main.DesignBar()->SetText(platformui::ToQt(text));
}

void CPresFrame::SetStatusText(const std::string& text)
{
    m_main.SetStatusText(platformui::ToQt(text));
}

void CPresFrame::SetStatusInfo(const std::string& text)
{
    m_main.SetStatusInfo(platformui::ToQt(text));
}

void CPresFrame::SelectPresentation(int slot)
{
    m_main.SelectPresentation(slot);
}

bool CPresFrame::EditCalculation(std::string& tokens)
{
    return editCalculation && editCalculation(tokens);
}

bool CPresFrame::ChoosePresentation()
{
    return choosePresentation && choosePresentation();
}

std::optional<rub::FieldId> CPresFrame::ChooseRubrique(int tool, rub::FieldId field)
{
    return chooseRubrique ? chooseRubrique(tool, field) : std::nullopt;
}
