#pragma once
// One page of the salary-item definitions editor: the controls of the
// page's layout, showing the editor's page model and reporting each change
// of the user to the editor.
#include <QWidget>

#include <functional>

class CDefinitionsRubriquesState;

class CRubriquePage : public QWidget {
public:
    // changed: called after each change the user made, for the editor's
    // window to show its consequences.
    CRubriquePage(CDefinitionsRubriquesState& state, std::function<void()> changed, QWidget* parent);

    int PageId() const { return m_pageId; }
    // Shows the model's values, enabled and shown states.
    void Sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();

    CDefinitionsRubriquesState& m_state;
    std::function<void()> m_changed;
    int m_pageId;
    bool m_syncing = false;
};
