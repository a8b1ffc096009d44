#pragma once
// A balloon with a few lines of text pointing at a rectangle of the screen
// (the main window's tips); it never takes the focus.
#include <QWidget>

#include <string>

#include "duzazore/shell/BubbleGeometry.h"

class CInfoBubble : public QWidget {
public:
    explicit CInfoBubble(QWidget* parent = nullptr);

    // Lines end at CR, LF or CR LF (Windows-1252). Forced: points down as asked.
    void Show(const QRect& target, const std::string& text, bool forced = false, bool down = false);
    void Hide();
    const BubblePlace& Place() const { return m_place; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_lines;
    int m_lineHeight = 0;
    BubblePlace m_place;
};
