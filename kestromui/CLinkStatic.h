#pragma once
// A text that looks and acts like a web link: coloured, underlined, a hand
// cursor; a click opens its address with the desktop (http, https and mailto
// only) and shows it visited afterwards.
#include <QColor>
#include <QLabel>

#include <string>

class CLinkStatic : public QLabel {
public:
    explicit CLinkStatic(QWidget* parent = nullptr);

    // Attached to its dialog: an empty address takes the caption, an empty
    // caption shows the address; then the size fits the text.
    void Prepare();

    void SetURL(const std::string& address);
    const std::string& URL() const { return m_address; }
    void SetColours(const QColor& normal, const QColor& visited);
    void SetVisited(bool visited);
    bool Visited() const { return m_visited; }
    void SetUnderline(bool underline);
    void SetAutoSize(bool autoSize);
    // Opens the address: a result above 32 on success.
    int GotoURL(const std::string& address);

    // The colour the text is drawn in now.
    QColor TextColour() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Restyle();
    void Refit();

    QColor m_normal{0, 0, 238};
    QColor m_visitedColour{85, 26, 139};
    bool m_visited = false;
    bool m_underline = true;
    bool m_autoSize = true;
    std::string m_address;
};
