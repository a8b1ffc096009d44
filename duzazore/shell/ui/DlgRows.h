#pragma once
// Rows of controls that several of the program's dialogs share.
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;

// A password edit: characters masked, scrolling horizontally.
QLineEdit* AddMaskedEdit(QDialog* dialog, QVBoxLayout* layout, int id);
// The row of OK (default, 1) and Annuler (2), texts of the template's table.
QHBoxLayout* OkCancelRow(QDialog* dialog, int templateId);
