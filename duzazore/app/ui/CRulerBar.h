#pragma once
// A ruler of the presentation window: millimetre ticks of the layout (one
// unit per pixel, as in the designer view) from the unit shown at its
// origin, the centimetres numbered, and a red marker line that follows the
// mouse. Shown only while a presentation is drawn.
#include <QWidget>

class CRulerBar : public QWidget {
public:
    static constexpr int kDepth = 20;

    CRulerBar(bool horizontal, QWidget* parent = nullptr);

    bool IsHorizontal() const { return m_horizontal; }
    int GetDepth() const { return kDepth; }
    // Pixel offset at which the first unit is drawn.
    void SetOrigin(int origin);
    void SetLength(int length);
    // The view's scroll position.
    void SetFirstUnit(int unit);
    // The mouse in the view's coordinates; the ruler's own axis is taken.
    void SetMarker(int x, int y);
    int GetMarker() const { return m_marker; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_horizontal;
    int m_origin = 0;
    int m_length = 0;
    int m_firstUnit = 0;
    int m_marker = -1;
};
