#include "kestromui/WindowHelpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

QWidget* FindControl(QWidget* dialog, int control)
{
    return dialog ? dialog->findChild<QWidget*>(QString::number(control)) : nullptr;
}

void CenterOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void MoveControlBy(QWidget* dialog, int control, int dx)
{
    if (QWidget* w = FindControl(dialog, control))
        w->move(w->x() + dx, w->y());
}

void EnableControl(QWidget* dialog, int control, bool enable)
{
    if (QWidget* w = FindControl(dialog, control))
        w->setEnabled(enable);
}

void EnableAndCheck(QWidget* dialog, int control, int state)
{
    QWidget* w = FindControl(dialog, control);
    if (!w)
        return;
    w->setEnabled(state != 0);
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        // 1 checked, 2 undetermined, as the dialogs' states count them.
        box->setTristate(state == 2 || box->isTristate());
        box->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setChecked(state != 0);
    }
}

void SetStdIcon(QWidget* dialog, int control, QStyle::StandardPixmap icon)
{
    auto* label = qobject_cast<QLabel*>(FindControl(dialog, control));
    if (!label)
        return;
    const int size = label->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, label);
    label->setPixmap(label->style()->standardIcon(icon, nullptr, label).pixmap(size, size));
}

int SetComboDropWidth(QComboBox* combo, int width, QWidget* reference)
{
    if (reference) {
        const int right = reference->mapTo(combo->window(), QPoint(reference->width(), 0)).x();
        const int left = combo->mapTo(combo->window(), QPoint(0, 0)).x();
        width = right + (width < 0 ? width : 0) - left;
    }
    const QFontMetrics metrics(combo->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    widest += metrics.horizontalAdvance('W');
    if (combo->count() > combo->maxVisibleItems())
        widest += combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo);
    const int result = width > 0 && width < widest ? width : widest;
    combo->view()->setMinimumWidth(result);
    return result;
}
