#pragma once
// The style of the program's menus: a greyed command can be highlighted, as
// it is on the station the files come from, so that the status bar shows
// its text and says what enables it; the highlight is drawn around it, so
// that a clerk moving with the arrow keys sees where the keys stand.
#include <QProxyStyle>

class CMenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returned = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

    // The one style of every menu, owned by the application.
    static QStyle* Get();
};
