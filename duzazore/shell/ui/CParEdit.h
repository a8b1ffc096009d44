#pragma once
// An edit field that takes only the characters of its input type (integer,
// amount, date, calculation, time, long text, free), tells its owner of
// each refused character and beeps, and hands chosen keys to its owner (the
// list navigation of the calculation fields).
#include <QLineEdit>

#include <functional>
#include <vector>

class CParEdit : public QLineEdit {
public:
    // Answers -1 to keep the field from beeping.
    using RefuseHandler = std::function<int()>;
    using KeyHandler = std::function<void(int key)>;

    explicit CParEdit(int type = 0, QWidget* parent = nullptr);

    void SetType(int type, int maxLength = 0x7000, bool newLine = false);
    int Type() const { return m_type; }
    // Qt key codes handed to the owner when pressed without Shift.
    void SetForwardKeys(std::vector<int> keys, KeyHandler handler);
    void SetRefuseHandler(RefuseHandler handler) { m_onRefuse = std::move(handler); }
    bool KeyForwarded() const { return m_forwarded; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A character was refused: the owner is told, then the field beeps.
    virtual void OnRefuse();
    // After each typed character and after Delete.
    virtual void OnEditChanged() { }
    virtual void Beep();

private:
    int m_type;
    int m_maxLength = 0x7000;
    bool m_newLine = false;
    std::vector<int> m_forwardKeys;
    KeyHandler m_onKey;
    RefuseHandler m_onRefuse;
    bool m_forwarded = false;
};
