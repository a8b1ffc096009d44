#pragma once
// Small functions on the controls of the program's dialogs, found by their
// id (objectName); nothing happens for an id the dialog does not have.
#include <QRect>

#include <initializer_list>

#include "gralm32/Fract64.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QWidget;

void EnableDlgControls(QWidget* dialog, std::initializer_list<int> ids, bool enable);
void ShowDlgControl(QWidget* dialog, int id, bool show);
void ShowDlgControls(QWidget* dialog, std::initializer_list<int> ids, bool show);
// Check states: 0 off, 1 on, 2 undetermined.
void SetDlgCheck(QWidget* dialog, int id, int state);
int GetDlgCheck(QWidget* dialog, int id);
// A box that shows how many of a set are chosen: off for none, on for all,
// undetermined between; disabled while the set is empty.
void SetTriStateCheck(QCheckBox* box, int count, int total);

// Numbers in the text of an edit field (or a label, or a combo's current
// text). Reading a control the dialog does not have gives 0; reading an
// amount from a text without digits gives the empty value.
int ReadDlgItemInt(QWidget* dialog, int id);
Fract64 ReadDlgItemFract64(QWidget* dialog, int id);
void WriteDlgItemInt(QWidget* dialog, int id, int value);
// Kind 2 an amount with two decimals, 0 a plain number, any other kind a
// percentage; the empty value writes an empty text.
void WriteDlgItemFract64(QWidget* dialog, int id, const Fract64& value, int kind);

// Deletes the row; when it was selected, the same index is selected again,
// or the one before when it was the last.
void ListBoxDeleteString(QListWidget* list, int index);
// Moves the selected row (text and data) one place and keeps it selected.
void ListBoxMoveUp(QListWidget* list);
// -1 without selection; the last index when the row is already last.
int ListBoxMoveDown(QListWidget* list);
// Replaces the row's text, keeping its data: appended at the end (a sorted
// list places it) or at the same index; the row is selected.
void ListBoxReplaceString(QListWidget* list, int index, const QString& text, bool append);
// The first item whose data equals the value, -1 when none.
int ComboFindItemData(QComboBox* combo, int value);
// The work area of the screen that holds the window.
QRect GetMonitorWorkArea(QWidget* window);
