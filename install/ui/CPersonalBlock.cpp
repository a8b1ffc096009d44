#include "install/ui/CPersonalBlock.h"

#include <QGridLayout>
#include <QLabel>

#include "install/pages/CPersonalData.h"

namespace {

QLabel* Named(const std::string& text, int id, QWidget* parent)
{
    auto* label = new QLabel(QString::fromStdString(text), parent);
    label->setObjectName(QString::number(id));
    return label;
}

}  // namespace

QWidget* MakePersonalBlock(const CPersonalData& data, const QString& nameLabel, const QString& companyLabel,
                           QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Named(data.NameLabel(nameLabel.toStdString()), 124, block), 0, 0);
    grid->addWidget(Named(data.Name(), 122, block), 0, 1);
    grid->addWidget(Named(data.NameLabel(companyLabel.toStdString()), 125, block), 1, 0);
    grid->addWidget(Named(data.Company(), 123, block), 1, 1);
    grid->setColumnStretch(1, 1);
    block->setVisible(data.shown);
    return block;
}
