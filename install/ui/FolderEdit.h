#pragma once
// The folder edit of the folder pages (control 101) with its Browse button.
#include <string>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

QLineEdit* MakeFolderEdit(const std::string& folder, int maxLength, QWidget* parent);
QBoxLayout* FolderRow(QLineEdit* edit, QPushButton* browse);
