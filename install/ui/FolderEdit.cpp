#include "install/ui/FolderEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

QLineEdit* MakeFolderEdit(const std::string& folder, int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(QString::fromStdString(folder), parent);
    edit->setObjectName("101");
    edit->setMaxLength(maxLength);
    return edit;
}

QBoxLayout* FolderRow(QLineEdit* edit, QPushButton* browse)
{
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    return row;
}
