#pragma once
// An edit field that takes only the characters of its input type (integer,
// amount, date, calculation, time, long text, free), tells its owner of
// each refused character and beeps, and hands chosen keys to its owner (the
// list navigation of the calculation fields).
#include <QLineEdit>

#include <functional>
#include <vector>

#include "duzazore/shell/ui/CParEditRules.h"

class CParEdit : public QLineEdit, public CParEditRules {
public:
    using KeyHandler = std::function<void(int key)>;

    explicit CParEdit(int type = 0, QWidget* parent = nullptr);

    // Qt key codes handed to the owner when pressed without Shift.
    void SetForwardKeys(std::vector<int> keys, KeyHandler handler);
    bool KeyForwarded() const { return m_forwarded; }

    // The arrows and the wheel step the field's integer by one (0 to 32767);
    // a text that is no integer, or a step past those limits, is refused.
    void StepValue(int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // After each typed character and after Delete.
    virtual void OnEditChanged() { }

private:
    std::vector<int> m_forwardKeys;
    KeyHandler m_onKey;
    bool m_forwarded = false;
};
