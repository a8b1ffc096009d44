#pragma once
// A link of the command route made of a table: for each command id its
// handler and its update rules (enabled, checked). A command whose rule says
// disabled is not run, as a menu would not let it.
#include <functional>
#include <map>
#include <string>

#include "duzazore/shell/CCmdTarget.h"

class CCommandTable : public CCmdTarget {
public:
    struct Entry {
        std::function<void()> run;
        std::function<bool()> enabled;           // none: always
        std::function<bool()> checked;           // none: never
        std::function<std::string()> text = {};  // none: the menu's text stays
    };

    void Set(int id, Entry entry) { m_entries[id] = std::move(entry); }
    void Remove(int id) { m_entries.erase(id); }

    bool HandlesCommand(int id) const override;
    void OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& ui) override;

private:
    std::map<int, Entry> m_entries;
};
