#pragma once
// Resizable dialogs: Qt layouts carry the controls, a size grip sits in the
// corner, the size at opening is the smallest; the place and size are kept in
// the profile of a program or library (its registry key) by template and
// restored inside the screen's work area (in the parent's coordinates when
// the dialog has a parent).
#include <string>

class QDialog;
class QWidget;

// Call once the dialog's layout is complete, before it shows.
void MakeResizable(QDialog* dialog);
void SaveDlgPlacement(QWidget* dialog, const std::string& profileKey, int templateId);
// Nothing without a stored place: the dialog keeps its own.
void RestoreDlgPlacement(QWidget* dialog, const std::string& profileKey, int templateId);
// A dialog without a remembered place: centred on its owner's window (the
// screen without one), and inside the work area of the screen.
void CentreOnOwner(QWidget* dialog);
// The remembered place of the template, else centred on the owner.
void PlaceDlg(QWidget* dialog, const std::string& profileKey, int templateId);
// A dialog that grew past the work area (its rows widen it) moves back in.
void KeepInsideWorkArea(QWidget* dialog);
