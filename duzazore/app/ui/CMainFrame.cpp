#include "duzazore/app/ui/CMainFrame.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QToolButton>
#include <QUrl>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QMenuBar>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CFieldToolBar.h"
#include "duzazore/app/ui/CMenuStyle.h"
#include "duzazore/app/CPresDesigner.h"
#include "duzazore/app/ui/CPresFrame.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/shell/ui/CCommandManager.h"
#include "duzazore/shell/ui/CommandIcon.h"
#include "duzazore/shell/ui/CMyToolBar.h"
#include "platform/KeyboardLocks.h"
#include "platformui/QtText.h"

namespace {

constexpr unsigned kStrGeneralTable = 40900;  // "Tableau général"

// The designer's tools, and its commands that align and move objects.
const std::vector<int> kPaletteTools = {500, 501, 502, 503, 504, 505, 506, 511, 508, 507, 514, 509, 519, 518};
const std::vector<int> kAlignCommands = {32789, 701, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713};
constexpr int kPaletteColumns = 2;
constexpr unsigned kStrObjectPalette = 42089;  // "Palette d'objets"
constexpr unsigned kStrAlignPalette = 42090;   // "Alignement"
constexpr unsigned kStrMainBar = 47600;        // "Barre d'outils"
constexpr int kSelectTool = 500;

// The main toolbar: its commands, 0 a separator, -1 the presentation list.
constexpr int kMainBar[] = {57601, 57603, 0,     32809, 0, 57607, 57609, 0,    111,
                            32779, 0,     32776, -1,    0, 57669, 0,     32777};
constexpr int kPresentationList = 32776;
constexpr int kDrawing = 32777;
constexpr int kCascade = 57650;
constexpr unsigned kStrCapsLock = 59137;  // "MAJ"
constexpr unsigned kStrNumLock = 59138;   // "NUM"
// A command's status text, shown while its menu entry is highlighted, is
// the string of this number plus the command's (own texts).
constexpr unsigned kStatusTexts = 900000000;

}  // namespace

CMainFrame::CMainFrame()
    : m_commands(new CCommandManager(m_router, this))
    , m_mdi(new QMdiArea(this))
    , m_combo(new QComboBox)
    , m_status(new QLabel)
    , m_info(new QLabel)
    , m_capsLock(new QLabel)
    , m_numLock(new QLabel)
{
    setObjectName("MainFrame");
    setCentralWidget(m_mdi);
    setAcceptDrops(true);
    BuildMainBar();
    addToolBarBreak();
    m_designBar = new CFieldToolBar(*m_commands, this);
    addToolBar(m_designBar);
    m_designBar->hide();
    statusBar()->addWidget(m_status, 1);
    // Wide enough for the designer's "o=... d=..." in millimetres.
    m_info->setMinimumWidth(m_info->fontMetrics().horizontalAdvance("o=000.00;000.00 d=000.00;000.00"));
    statusBar()->addPermanentWidget(m_info);
    for (auto [pane, text] : {std::pair{m_capsLock, kStrCapsLock}, std::pair{m_numLock, kStrNumLock}}) {
        // Each pane keeps its width with its text gone.
        const QString shown = platformui::ToQt(LangString(text));
        pane->setObjectName(shown);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(shown + "  "));
        pane->setAlignment(Qt::AlignCenter);
        statusBar()->addPermanentWidget(pane);
    }
    UpdateLockPanes();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    m_objectPalette = MakePalette(kStrObjectPalette, kPaletteTools, QPoint(150, screen.height() / 3));
    m_alignPalette =
        MakePalette(kStrAlignPalette, kAlignCommands, QPoint(screen.width() - 200, screen.height() / 3));
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
        ShowTitle();
        if (onActivated)
            onActivated();
    });
}

CMainFrame::~CMainFrame()
{
    // The document windows go while this frame is whole, for a closing
    // window gives back its bars; their last activation reaches nobody.
    disconnect(m_mdi, nullptr, this, nullptr);
    delete m_mdi;
}

void CMainFrame::BuildMainBar()
{
    m_mainBar = addToolBar(platformui::ToQt(LangString(kStrMainBar)));
    m_mainBar->setObjectName("MainToolBar");
    // Shown and hidden by the view menu's entry only, which the profile keeps.
    m_mainBar->toggleViewAction()->setVisible(false);
    for (const int id : kMainBar) {
        if (id == 0) {
            m_mainBar->addSeparator();
        } else if (id < 0) {
            m_combo->setObjectName("1215");
            m_combo->setMinimumWidth(172);
            m_combo->setToolTip(platformui::ToQt(LangString(kStrGeneralTable)));
            m_mainBar->addWidget(m_combo);
        } else {
            QAction* action = m_commands->Action(id, LangString(unsigned(id)));
            action->setIcon(CommandIcon(id));
            m_mainBar->addAction(action);
        }
    }
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (onPresentationChosen && index >= 0)
            onPresentationChosen(m_combo->itemData(index).toInt());
    });
}

QAction* CMainFrame::Action(int id) const
{
    return m_commands->Find(id);
}

CMyToolBar* CMainFrame::MakePalette(unsigned title, const std::vector<int>& ids, const QPoint& at)
{
    auto* palette = new CMyToolBar(platformui::ToQt(LangString(title)), this);
    palette->setObjectName(QString::number(title));
    for (int id : ids) {
        QAction* action = m_commands->Action(id, LangString(unsigned(id)));
        action->setIcon(CommandIcon(id));
        palette->AddButton(action);
    }
    palette->SetColumns(kPaletteColumns);
    palette->MakePalette(this, at);
    palette->setAttribute(Qt::WA_ShowWithoutActivating);
    palette->hide();
    return palette;
}

void CMainFrame::RetitleBars()
{
    std::vector<int> ids = m_designBar->Commands();
    for (const int id : kMainBar)
        if (id > 0)
            ids.push_back(id);
    m_mainBar->setWindowTitle(platformui::ToQt(LangString(kStrMainBar)));
    for (CMyToolBar* palette : {m_objectPalette, m_alignPalette}) {
        palette->SetTitle(platformui::ToQt(LangString(palette->objectName().toUInt())));
        for (int i = 0; i < palette->ButtonCount(); ++i)
            ids.push_back(palette->Button(i)->objectName().toInt());
    }
    for (int id : ids) {
        QAction* action = m_commands->Find(id);
        const QKeySequence key = action->shortcut();
        CCommandManager::SetText(action, LangString(unsigned(id)));
        // A bar's text names no key: a command reached by its key (F12) keeps it.
        if (std::find(m_keyCommands.begin(), m_keyCommands.end(), action) != m_keyCommands.end())
            action->setShortcut(key);
    }
}

void CMainFrame::ShowObjectPalette()
{
    m_objectPalette->show();
}

void CMainFrame::HideObjectPalette()
{
    m_objectPalette->hide();
}

void CMainFrame::ShowAlignPalette()
{
    m_alignPalette->show();
}

void CMainFrame::HideAlignPalette()
{
    m_alignPalette->hide();
}

void CMainFrame::SelectPaletteTool(int tool)
{
    const auto at = std::find(kPaletteTools.begin(), kPaletteTools.end(), tool);
    m_objectPalette->SetCheckedButton(at == kPaletteTools.end() ? -1 : int(at - kPaletteTools.begin()));
}

int CMainFrame::GetPaletteTool() const
{
    const int checked = m_objectPalette->GetCheckedButton();
    return checked < 0 ? -1 : kPaletteTools[size_t(checked)];
}

void CMainFrame::ShowDesignBar()
{
    SetDesignBarMode(GetPaletteTool() == kSelectTool ? kSelectTool : m_designBar->Kind(),
                     m_designBar->Field());
    m_designBar->show();
}

void CMainFrame::HideDesignBar()
{
    m_designBar->hide();
}

void CMainFrame::SetDesignBarMode(int kind, rub::FieldId field)
{
    CDuzazoreFrame* frame = ActiveFrame();
    CDuzazoreDoc* document = frame ? &frame->GetDocument() : nullptr;
    int language = -1;
    if (document != nullptr)
        language = GetPresLanguage(document->GetPresentation(document->GetCurrentPresentationSlot()));
    m_designBar->SetMode(kind, field, document ? &document->GetTable() : nullptr,
                         language < 0 ? LangGetCurrent() : language);
}

void CMainFrame::AddKeyCommand(int id, const QKeySequence& key)
{
    QAction* action = m_commands->Action(id);
    action->setShortcut(key);
    addAction(action);
    m_keyCommands.push_back(action);
}

bool CMainFrame::Execute(int id)
{
    if (!m_router.Update(id).Enabled())
        return false;
    return m_commands->Run(id);
}

void CMainFrame::SetAfterCommand(std::function<void()> after)
{
    m_commands->afterCommand = std::move(after);
}

void CMainFrame::UpdateActions()
{
    m_commands->UpdateAll();
}

QAction* CMainFrame::ActionFor(const MenuItem& item)
{
    QAction* action = m_commands->Action(item.id);
    // Actions live in the window so that their shortcuts work.
    addAction(action);
    CCommandManager::SetText(action, item.text);
    action->setStatusTip(platformui::ToQt(LangString(kStatusTexts + unsigned(item.id))));
    return action;
}

QMenu* CMainFrame::BuildPopup(const MenuItem& popup, QWidget* parent)
{
    // A submenu belongs to its menu and goes with it.
    auto* menu = new QMenu(platformui::ToQt(popup.text), parent);
    menu->setStyle(CMenuStyle::Get());
    for (const MenuItem& item : popup.items) {
        if (item.kind == MenuItem::kSeparator)
            menu->addSeparator();
        else if (item.kind == MenuItem::kPopup)
            menu->addMenu(BuildPopup(item, menu));
        else
            menu->addAction(ActionFor(item));
    }
    m_commands->Watch(menu);
    if (std::any_of(popup.items.begin(), popup.items.end(),
                    [](const MenuItem& item) { return item.id == kCascade; }))
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { ListWindows(menu); });
    return menu;
}

void CMainFrame::ListWindows(QMenu* menu)
{
    for (QAction* entry : m_windowEntries)
        delete entry;
    m_windowEntries.clear();
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowEntries.push_back(menu->addSeparator());
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        ++number;
        const QString title = window->windowTitle().replace("&", "&&");
        QAction* entry = menu->addAction(number < 10 ? QString("&%1 %2").arg(number).arg(title) : title);
        entry->setCheckable(true);
        entry->setChecked(window == m_mdi->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (!window)
                return;
            if (window->isMinimized())
                window->showNormal();
            m_mdi->setActiveSubWindow(window);
        });
        m_windowEntries.push_back(entry);
    }
}

void CMainFrame::DropMenus()
{
    // Replaced by a command, the bar may be replaced from inside a menu's own
    // entry: those menus wait until the loop the command runs in has them back.
    const int level =
        m_commands->Running() ? QThread::currentThread()->loopLevel() : std::numeric_limits<int>::max();
    m_retiredLevel = m_retiredMenus.empty() ? level : std::min(m_retiredLevel, level);
    for (QAction* top : menuBar()->actions())
        if (QMenu* menu = top->menu())
            m_retiredMenus.emplace_back(menu);
    menuBar()->clear();
    // The window entries go with their menu.
    m_windowEntries.clear();
    QTimer::singleShot(0, this, &CMainFrame::FreeRetiredMenus);
}

void CMainFrame::FreeRetiredMenus()
{
    // The bar is rebuilt from inside a menu's own entry (a recent file, the
    // close, the new year), and the entry's command may run a loop of its own
    // (a message box) in which a deferred delete would free the menu still
    // at work under it: the menus wait for the loop they were retired in.
    if (m_retiredMenus.empty())
        return;
    if (m_commands->Running() || QThread::currentThread()->loopLevel() > m_retiredLevel) {
        QTimer::singleShot(100, this, &CMainFrame::FreeRetiredMenus);
        return;
    }
    for (const QPointer<QMenu>& menu : std::exchange(m_retiredMenus, {}))
        delete menu.data();
}

void CMainFrame::RebuildMenu(const MenuState& state)
{
    const char letter = LangGetCurrent() == 1 ? 'D' : 'F';
    auto bar = MenuResource::Load(state.withDocument ? 3 : 2, letter);
    if (!bar)
        bar = MenuResource::Load(state.withDocument ? 3 : 2, 'F');
    DropMenus();
    if (!bar)
        return;
    menurules::Apply(*bar, state);
    RetitleBars();
    for (const MenuItem& item : *bar)
        if (item.kind == MenuItem::kPopup)
            menuBar()->addMenu(BuildPopup(item, this));
    // Actions removed from the menu keep their shortcuts only while shown.
    for (QAction* action : actions())
        if (MenuResource::Find(*bar, action->objectName().toInt()) == nullptr &&
            std::find(m_keyCommands.begin(), m_keyCommands.end(), action) == m_keyCommands.end())
            action->setShortcut(QKeySequence());
    UpdateActions();
}

void CMainFrame::SetAppTitle(const QString& title)
{
    m_appTitle = title;
    ShowTitle();
}

void CMainFrame::ShowTitle()
{
    // The program's name last: the window system adds it to a title that
    // does not end with it, and it would show twice.
    QMdiSubWindow* window = m_mdi->currentSubWindow();
    const QString front = window ? window->windowTitle() : QString();
    m_title = front.isEmpty() ? m_appTitle : front + " - " + m_appTitle;
    setWindowTitle(m_title);
}

void CMainFrame::changeEvent(QEvent* event)
{
    // Back in front after a dialog or another window: what was done there
    // may have enabled or disabled commands, whose keys and buttons follow.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        UpdateActions();
    // The workspace adds a maximised window's title in brackets; the title
    // already holds it.
    if (event->type() == QEvent::WindowTitleChange && !m_title.isEmpty() && windowTitle() != m_title)
        setWindowTitle(m_title);
    QMainWindow::changeEvent(event);
}

void CMainFrame::AddDocumentWindow(CDuzazoreFrame* frame)
{
    QMdiSubWindow* window = m_mdi->addSubWindow(frame);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QWidget::windowTitleChanged, this, &CMainFrame::ShowTitle);
    // The program's icon, not the toolkit's.
    window->setWindowIcon(QApplication::windowIcon());
    window->showMaximized();
    m_mdi->setActiveSubWindow(window);
}

CDuzazoreFrame* CMainFrame::ActiveFrame() const
{
    QMdiSubWindow* window = m_mdi->activeSubWindow();
    // Without an active window, the last one still open: a window closed
    // and waiting to be deleted shows no document any more.
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
    for (auto open = windows.rbegin(); window == nullptr && open != windows.rend(); ++open)
        if (!(*open)->isHidden())
            window = *open;
    if (window == nullptr)
        return nullptr;
    if (auto* pres = dynamic_cast<CPresFrame*>(window->widget()))
        return &pres->DocumentFrame();
    return dynamic_cast<CDuzazoreFrame*>(window->widget());
}

void CMainFrame::AddPresentationWindow(CPresFrame* frame, bool maximised)
{
    QMdiSubWindow* window = m_mdi->addSubWindow(frame);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QWidget::windowTitleChanged, this, &CMainFrame::ShowTitle);
    window->setWindowIcon(QApplication::windowIcon());
    if (maximised)
        window->showMaximized();
    else
        window->show();
    m_mdi->setActiveSubWindow(window);
}

CPresFrame* CMainFrame::ActivePresFrame() const
{
    QMdiSubWindow* window = m_mdi->activeSubWindow();
    return window ? dynamic_cast<CPresFrame*>(window->widget()) : nullptr;
}

void CMainFrame::RefillPresentations()
{
    m_combo->clear();
    m_combo->addItem(platformui::ToQt(LangString(kStrGeneralTable)), -1);
    CDuzazoreFrame* frame = ActiveFrame();
    if (frame == nullptr)
        return;
    std::vector<std::pair<QString, int>> names;
    for (int slot = 0; slot < CDuzazoreDoc::kPresentationSlots; ++slot) {
        const CGraList* list = frame->GetDocument().GetPresentation(slot);
        // The model's screen presentations too: a new file has no other.
        if (list != nullptr && !list->IsForPrinter())
            names.emplace_back(platformui::ToQt(list->GetName().GetText()), slot);
    }
    std::sort(names.begin(), names.end());
    for (const auto& [name, slot] : names)
        m_combo->addItem(name, slot);
    // The window in front: a presentation's slot, else the general table.
    CPresFrame* pres = ActivePresFrame();
    const int index = pres ? m_combo->findData(pres->Designer().GetSlot()) : -1;
    m_combo->setCurrentIndex(std::max(index, 0));
}

void CMainFrame::SetStatusText(const QString& text)
{
    m_status->setText(text);
}

void CMainFrame::SetStatusInfo(const QString& text)
{
    m_info->setText(text);
}

void CMainFrame::SelectPresentation(int slot)
{
    const int index = m_combo->findData(slot);
    if (index >= 0)
        m_combo->setCurrentIndex(index);
}

void CMainFrame::ShowMainToolBar(bool on)
{
    m_mainBarAllowed = on;
    m_mainBar->setVisible(m_mainBarWanted && m_mainBarAllowed);
}

void CMainFrame::SetMainToolBarWanted(bool wanted)
{
    m_mainBarWanted = wanted;
    m_mainBar->setVisible(m_mainBarWanted && m_mainBarAllowed);
}

void CMainFrame::UpdateMainToolBar(bool presentationButtons)
{
    for (int id : {kPresentationList, kDrawing})
        m_commands->Find(id)->setVisible(presentationButtons);
}

void CMainFrame::ShowGeneralTable()
{
    if (CDuzazoreFrame* frame = ActiveFrame()) {
        auto* window = qobject_cast<QMdiSubWindow*>(frame->parentWidget());
        if (window->isMinimized())
            window->showNormal();
        m_mdi->setActiveSubWindow(window);
    }
    SelectPresentation(-1);
}

void CMainFrame::UpdateLockPanes()
{
    const platform::KeyboardLocks locks = platform::ReadKeyboardLocks();
    m_capsLock->setText(locks.capsLock ? m_capsLock->objectName() : QString());
    m_numLock->setText(locks.numLock ? m_numLock->objectName() : QString());
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (onFilesDropped && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    if (paths.empty() || !onFilesDropped)
        return;
    event->acceptProposedAction();
    onFilesDropped(paths);
}

void CMainFrame::SetBubbles(bool on)
{
    m_bubbles = on;
    for (QToolBar* bar : findChildren<QToolBar*>())
        bar->setToolTipDuration(on ? -1 : 0);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (onClose && !onClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The program ends with its main window: a window left open beside it
    // (the help) would keep it running with no file and no menu.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
}
