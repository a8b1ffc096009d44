#include "duzazore/app/ui/CMenuStyle.h"

#include <QApplication>
#include <QPointer>

int CMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returned) const
{
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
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
