#pragma once
// The formatted-text control (1006): paints the laid-out text of a
// CHtmlLayout with QPainter, shows the hand over a link, and opens a clicked
// link through the rules (web and mail links only).
#include <QWidget>

#include "ilvanter/CHtmlLayout.h"

namespace ilvanter {

class CHtmlStatic : public QWidget {
public:
    explicit CHtmlStatic(QWidget* parent = nullptr);

    // Sets the text (Windows-1252) and redraws at once.
    void SetText(const std::string& cp1252);
    CHtmlLayout& Layout() { return m_layout; }

    // The base font of the layout: the control's font at the logical DPI.
    HtmlFont BaseFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CHtmlLayout m_layout;
    bool m_overLink = false;
};

}  // namespace ilvanter
