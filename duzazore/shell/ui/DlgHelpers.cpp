#include "duzazore/shell/ui/DlgHelpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>

#include "duzazore/core/DisplayText.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/Fract64Text.h"
#include "kestromui/WindowHelpers.h"
#include "platformui/QtText.h"

namespace {

// The text a control shows, in the program's characters; false when the
// dialog has no such control or it shows no text.
bool ReadControlText(QWidget* dialog, int id, std::string& text)
{
    QWidget* control = FindControl(dialog, id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        text = platformui::FromQt(edit->text());
    else if (auto* label = qobject_cast<QLabel*>(control))
        text = platformui::FromQt(label->text());
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        text = platformui::FromQt(combo->currentText());
    else
        return false;
    return true;
}

void WriteControlText(QWidget* dialog, int id, const std::string& text)
{
    QWidget* control = FindControl(dialog, id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(platformui::ToQt(text));
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(platformui::ToQt(text));
}

}  // namespace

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

void SetTriStateCheck(QCheckBox* box, int count, int total)
{
    box->setTristate(true);
    box->setCheckState(count == 0 ? Qt::Unchecked : count == total ? Qt::Checked : Qt::PartiallyChecked);
    box->setEnabled(total != 0);
}

int ReadDlgItemInt(QWidget* dialog, int id)
{
    std::string text;
    return ReadControlText(dialog, id, text) ? StringToInt(text.c_str()) : 0;
}

Fract64 ReadDlgItemFract64(QWidget* dialog, int id)
{
    std::string text;
    return ReadControlText(dialog, id, text) ? TextToFract64(text) : Fract64(0);
}

void WriteDlgItemInt(QWidget* dialog, int id, int value)
{
    WriteControlText(dialog, id, std::to_string(value));
}

void WriteDlgItemFract64(QWidget* dialog, int id, const Fract64& value, int kind)
{
    std::string text;
    if (kind == 2)
        text = Fract64ToText(value, 1, 2, false, false);
    else if (kind == 0)
        text = Fract64ToText(value, 0, 0, false, false);
    else
        text = Fract64ToText(value, 0, 0, true, false);
    WriteControlText(dialog, id, text);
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
