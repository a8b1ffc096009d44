#pragma once
// Registers the payroll program's dialogs with its UI service, and the small
// pieces they share.
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;

namespace platformui {
class QtUi;
}

void InstallPayrollDialogs(platformui::QtUi& ui);

// A password edit: characters masked, scrolling horizontally.
QLineEdit* AddMaskedEdit(QDialog* dialog, QVBoxLayout* layout, int id);
// The row of OK (default, 1) and Annuler (2), texts of the template's table.
QHBoxLayout* OkCancelRow(QDialog* dialog, int templateId);
