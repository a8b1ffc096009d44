#pragma once
// The library's spin button beside a number or date edit: a press on its
// upper or lower half steps the edit by one, again after 500 ms and then
// every 100 ms while held; a double click steps twice. After each step the
// dialog hears of it through stepped().
#include <QTimer>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace dalvo {

class CMySpinCtrl : public QWidget {
public:
    // Sized for its edit, one pixel taller above and below; the dialog's
    // layout puts it right of the edit.
    explicit CMySpinCtrl(QLineEdit* buddy);

    void SetMode(int mode) { m_mode = mode; }
    void SetRange(int minimum, int maximum);
    // Called after each step that changed the edit.
    void SetNotify(std::function<void()> notify) { m_notify = std::move(notify); }
    // The repeat of a held press: the timer's event, which tests call.
    void Tick();
    bool Repeating() const { return m_timer.isActive(); }
    int RepeatInterval() const { return m_timer.interval(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Step();

    QLineEdit* m_buddy;
    std::function<void()> m_notify;
    QTimer m_timer;
    int m_mode = 0;
    int m_minimum = 0;
    int m_maximum = 200000;
    int m_presses = 0;
    bool m_up = false, m_down = false;
    bool m_previousUp = false, m_previousDown = false;
    bool m_firstRepeat = false;
};

}  // namespace dalvo
