#pragma once
// Small functions the library's windows share. Controls are found by their
// id, which every control carries as its objectName.
#include <QStyle>

class QComboBox;
class QWidget;

QWidget* FindControl(QWidget* dialog, int control);

// Moves the window to the centre of its screen, size unchanged.
void CenterOnScreen(QWidget* window);
// Moves the control dx pixels to the right, size unchanged.
void MoveControlBy(QWidget* dialog, int control, int dx);
// Enables or disables the control when it exists.
void EnableControl(QWidget* dialog, int control, bool enable);
// Enables the check box when state is not 0 and sets its check mark to
// state (0 off, 1 on, 2 undetermined).
void EnableAndCheck(QWidget* dialog, int control, int state);
// Puts one of the style's standard icons into an icon control (a label).
void SetStdIcon(QWidget* dialog, int control, QStyle::StandardPixmap icon);
// Widens the drop-down list to its widest item, plus the width of "W" and of
// a scroll bar when the list scrolls. A reference window sets the width to
// reach its right edge (less -width when width is negative); a width above 0
// and below the widest item limits the list to it. Answers the width set.
int SetComboDropWidth(QComboBox* combo, int width, QWidget* reference);
