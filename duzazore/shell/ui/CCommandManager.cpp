#include "duzazore/shell/ui/CCommandManager.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>

#include "duzazore/shell/CCommandRouter.h"
#include "platformui/QtText.h"

namespace {

// A menu text "&Name\tCtrl+Y": the text before the tab, the shortcut after it.
void SetMenuText(QAction* action, const std::string& text)
{
    const QString full = platformui::ToQt(text);
    const qsizetype tab = full.indexOf('\t');
    action->setText(tab < 0 ? full : full.left(tab));
    action->setShortcut(tab < 0 ? QKeySequence() : QKeySequence(full.mid(tab + 1)));
}

}  // namespace

CCommandManager::CCommandManager(CCommandRouter& router, QObject* parent)
    : QObject(parent)
    , m_router(router)
{
}

QAction* CCommandManager::Action(int id, const std::string& text)
{
    if (QAction* known = Find(id))
        return known;
    auto* action = new QAction(this);
    action->setObjectName(QString::number(id));
    SetMenuText(action, text);
    connect(action, &QAction::triggered, this, [this, id] { Run(id); });
    m_actions[id] = action;
    UpdateAction(action);
    return action;
}

QAction* CCommandManager::Find(int id) const
{
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

void CCommandManager::Watch(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* action : menu->actions()) {
            if (m_actions.count(action->objectName().toInt()))
                UpdateAction(action);
        }
    });
}

void CCommandManager::SetText(QAction* action, const std::string& text)
{
    SetMenuText(action, text);
}

bool CCommandManager::Run(int id)
{
    ++m_running;
    const auto done = qScopeGuard([this] { --m_running; });
    const bool ran = m_router.Execute(id);
    if (afterCommand)
        afterCommand();
    UpdateAll();
    return ran;
}

void CCommandManager::UpdateAction(QAction* action)
{
    const CCmdUI ui = m_router.Update(action->objectName().toInt());
    action->setEnabled(ui.Enabled());
    action->setCheckable(action->isCheckable() || ui.Check() != 0);
    action->setChecked(ui.Check() != 0);
    if (ui.Text())
        SetMenuText(action, *ui.Text());
}

void CCommandManager::UpdateAll()
{
    for (const auto& [id, action] : m_actions)
        UpdateAction(action);
}
