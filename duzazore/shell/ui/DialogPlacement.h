#pragma once
// Resizable dialogs: Qt layouts carry the controls, a size grip sits in the
// corner, the size at opening is the smallest; the place and size are kept in
// the profile by template and restored inside the screen's work area (in the
// parent's coordinates when the dialog has a parent).
class QDialog;
class QWidget;

// Call once the dialog's layout is complete, before it shows.
void MakeResizable(QDialog* dialog);
void SaveDlgPlacement(QWidget* dialog, int templateId);
// Nothing without a stored place: the dialog keeps its own.
void RestoreDlgPlacement(QWidget* dialog, int templateId);
