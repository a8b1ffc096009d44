#pragma once
// Rows of controls that several of the program's dialogs share.
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// A password edit: characters masked, scrolling horizontally.
QLineEdit* AddMaskedEdit(QDialog* dialog, QVBoxLayout* layout, int id);
// The row of OK (default, 1) and Annuler (2), texts of the template's table.
QHBoxLayout* OkCancelRow(QDialog* dialog, int templateId);
// "Aide" (control 9): the help page of the template's dialog.
QPushButton* HelpButton(QDialog* dialog, int templateId);
