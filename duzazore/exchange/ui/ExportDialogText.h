#pragma once
// The texts, named controls and buttons of the export dialogs: a control's
// text is the string of its template's number x 100000 + its id, and the
// control keeps its id as its name.
#include <QString>

class QDialog;
class QDialogButtonBox;
class QWidget;

QString ExportText(int templateId, int control);

template <class T> T* ExportNamed(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// The OK (default) and Cancel buttons, named 1 and 2, accepting and
// rejecting the dialog.
QDialogButtonBox* ExportOkCancel(QDialog& dialog);
