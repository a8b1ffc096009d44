#pragma once
// The progress bar of the progress window (control 101 of templates 201, 203
// and 205): a sunken frame, an outline, the done part in cyan and the
// percentage over it.
#include <QWidget>

class CWaitState;

class CWaitBar : public QWidget {
public:
    CWaitBar(const CWaitState& state, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CWaitState& m_state;
};
