#pragma once
// The borderless start-up window with the product name and version; it
// goes after 101 ticks of 100 ms, or at the first click or key press,
// which the application reports through Dismiss.
#include <QWidget>

class CSplashWnd : public QWidget {
public:
    static constexpr int kTicks = 100;

    CSplashWnd();
    // One timer tick; the tick at which the counter was already 0 closes it.
    void Tick();
    void Dismiss();
    int Remaining() const { return m_ticks; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int m_ticks = kTicks;
    int m_timer = 0;
};
