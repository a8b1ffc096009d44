#include "duzazore/shell/CCommandRouter.h"

#include "duzazore/shell/CCmdTarget.h"

bool CCommandRouter::Execute(int id)
{
    for (CCmdTarget* target : m_targets) {
        if (target && target->HandlesCommand(id)) {
            target->OnCommand(id);
            return true;
        }
    }
    return false;
}

bool CCommandRouter::Handles(int id) const
{
    for (CCmdTarget* target : m_targets) {
        if (target && target->HandlesCommand(id))
            return true;
    }
    return false;
}

CCmdUI CCommandRouter::Update(int id)
{
    CCmdUI ui(id);
    for (CCmdTarget* target : m_targets) {
        if (target && target->OnUpdateCommand(ui))
            return ui;
    }
    ui.Enable(Handles(id));
    return ui;
}
