#include "duzazore/shell/ui/DlgHelpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

#include "kestromui/WindowHelpers.h"

void EnableDlgControls(QWidget* dialog, std::initializer_list<int> ids, bool enable)
{
    for (int id : ids)
        EnableControl(dialog, id, enable);
}

void ShowDlgControl(QWidget* dialog, int id, bool show)
{
    if (QWidget* control = FindControl(dialog, id))
        control->setVisible(show);
}

void ShowDlgControls(QWidget* dialog, std::initializer_list<int> ids, bool show)
{
    for (int id : ids)
        ShowDlgControl(dialog, id, show);
}

void SetDlgCheck(QWidget* dialog, int id, int state)
{
    auto* box = qobject_cast<QCheckBox*>(FindControl(dialog, id));
    if (box) {
        box->setTristate(box->isTristate() || state == 2);
        box->setCheckState(state == 2 ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked);
    } else if (auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, id))) {
        button->setChecked(state != 0);
    }
}

int GetDlgCheck(QWidget* dialog, int id)
{
    if (auto* box = qobject_cast<QCheckBox*>(FindControl(dialog, id)))
        return box->checkState() == Qt::PartiallyChecked ? 2 : box->isChecked() ? 1 : 0;
    auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, id));
    return button && button->isChecked() ? 1 : 0;
}

void ListBoxDeleteString(QListWidget* list, int index)
{
    if (index < 0 || index >= list->count())
        return;
    const bool selected = list->currentRow() == index;
    delete list->takeItem(index);
    if (selected && list->count() > 0)
        list->setCurrentRow(std::min(index, list->count() - 1));
}

void ListBoxMoveUp(QListWidget* list)
{
    const int row = list->currentRow();
    if (row <= 0)
        return;
    list->insertItem(row - 1, list->takeItem(row));
    list->setCurrentRow(row - 1);
}

int ListBoxMoveDown(QListWidget* list)
{
    const int row = list->currentRow();
    if (row < 0)
        return -1;
    if (row + 1 >= list->count())
        return row;
    list->insertItem(row + 1, list->takeItem(row));
    list->setCurrentRow(row + 1);
    return row + 1;
}

void ListBoxReplaceString(QListWidget* list, int index, const QString& text, bool append)
{
    QListWidgetItem* item = list->takeItem(index);
    if (!item)
        return;
    item->setText(text);
    if (append)
        list->addItem(item);
    else
        list->insertItem(index, item);
    list->setCurrentItem(item);
}

int ComboFindItemData(QComboBox* combo, int value)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toInt() == value)
            return i;
    }
    return -1;
}

QRect GetMonitorWorkArea(QWidget* window)
{
    QScreen* screen = window ? window->screen() : nullptr;
    return (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
}
