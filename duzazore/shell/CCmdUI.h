#pragma once
// What an update handler decides for one command before its menu opens or
// after a command ran: enabled, check mark and, when set, a new text.
#include <optional>
#include <string>

class CCmdUI {
public:
    explicit CCmdUI(int id)
        : m_id(id)
    {
    }

    int Id() const { return m_id; }
    void Enable(bool enable = true) { m_enabled = enable; }
    // 0 off, 1 on (2, undetermined, shows as on in a menu).
    void SetCheck(int check = 1) { m_check = check; }
    void SetText(const std::string& text) { m_text = text; }

    bool Enabled() const { return m_enabled; }
    int Check() const { return m_check; }
    const std::optional<std::string>& Text() const { return m_text; }

private:
    int m_id;
    bool m_enabled = true;
    int m_check = 0;
    std::optional<std::string> m_text;
};
