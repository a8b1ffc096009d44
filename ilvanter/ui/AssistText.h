#pragma once
// The program's texts at the Qt boundary, and the dialog units of its
// templates in pixels of the dialog's font.
#include <QSize>
#include <QString>

class QWidget;

namespace ilvanter {

// The text of the number in the chosen language.
QString AssistText(int number);

// Gives a dialog of the program its caption (102) and the white background
// that every one of its windows has.
void PrepareAssistDialog(QWidget& dialog);

// A template's size in dialog units (a quarter of the average character's
// width, an eighth of the line's height) in pixels.
QSize DialogUnits(const QWidget& widget, int x, int y);

}  // namespace ilvanter
