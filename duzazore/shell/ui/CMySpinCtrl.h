#pragma once
// A small spin button right of an edit field, of the program's own drawing:
// the upper half steps the field's integer (or date) up, the lower half down;
// held, it repeats after 500 ms and then every 100 ms; a double click steps
// twice. The owner is told after each change.
#include <QWidget>

#include <functional>

struct CValueFormat;
class QLineEdit;
class QTimer;

class CMySpinCtrl : public QWidget {
public:
    static constexpr int kFirstRepeatMs = 500;
    static constexpr int kRepeatMs = 100;

    explicit CMySpinCtrl(QWidget* parent = nullptr);

    // Beside the parent's edit field of that id; false without it.
    bool CreateForEdit(QWidget* parent, int editId, int notifyParam = 0);
    void CreateBeside(QLineEdit* edit, int notifyParam);
    void SetNotify(std::function<void(int param)> notify) { m_notify = std::move(notify); }
    void SetDateFormat(const CValueFormat* format) { m_dateFormat = format; }
    void SetRange(int minimum, int maximum);
    void SetStep(int step) { m_step = step; }
    // Moves the spin by dx, dy from where it was created.
    void MoveBy(int dx, int dy);
    QTimer* RepeatTimer() const { return m_timer; }
    // A tick of the repeat timer while the button is held.
    void OnTimer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Step();

    QLineEdit* m_buddy = nullptr;
    int m_notifyParam = 0;
    std::function<void(int)> m_notify;
    const CValueFormat* m_dateFormat = nullptr;
    int m_minimum = 0;
    int m_maximum = 10000;
    int m_step = 1;
    int m_presses = 0;
    bool m_upper = false;
    bool m_lower = false;
    bool m_lastUpper = false;
    bool m_lastLower = false;
    bool m_firstRepeat = false;
    QRect m_created;
    QTimer* m_timer;
};
