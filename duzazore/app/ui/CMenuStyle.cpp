#include "duzazore/app/ui/CMenuStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

int CMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returned) const
{
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

void CMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // The base style paints no highlight on a greyed entry.
    if (element != CE_MenuItem || (option->state & State_Enabled) || !(option->state & State_Selected))
        return;
    painter->save();
    painter->setPen(option->palette.color(QPalette::Active, QPalette::Highlight));
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

QStyle* CMenuStyle::Get()
{
    // Owned by the application, so that it outlives every menu.
    static QPointer<CMenuStyle> style;
    if (style.isNull()) {
        style = new CMenuStyle;
        style->setParent(qApp);
    }
    return style;
}
