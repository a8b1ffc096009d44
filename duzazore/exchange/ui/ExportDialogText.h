#pragma once
// The texts and named controls of the export dialogs: a control's text is
// the string of its template's number x 100000 + its id, and the control
// keeps its id as its name.
#include <QString>

class QWidget;

QString ExportText(int templateId, int control);

template <class T> T* ExportNamed(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}
