#pragma once
// Rows of controls that several of the program's dialogs share.
#include <QString>

class QCheckBox;
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The widget, named by its control id.
template <class Widget> Widget* WithId(Widget* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}
// The text of a control of a template, from the string table.
QString TemplateText(int templateId, int id);
// A push button with the template's text of its id, named by it; Enter in the
// dialog does not press it.
QPushButton* TemplateButton(QDialog* dialog, int templateId, int id);
// A check box with the template's text of its id.
QCheckBox* AddCheckBox(QDialog* dialog, QVBoxLayout* layout, int templateId, int id, bool checked);

// A password edit: characters masked, scrolling horizontally.
QLineEdit* AddMaskedEdit(QDialog* dialog, QVBoxLayout* layout, int id);
// The row of OK (default, 1) and Annuler (2), texts of the template's table.
QHBoxLayout* OkCancelRow(QDialog* dialog, int templateId);
// "Aide" (control 9): the help page of the template's dialog.
QPushButton* HelpButton(QDialog* dialog, int templateId);
