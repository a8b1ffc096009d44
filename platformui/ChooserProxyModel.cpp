#include "platformui/ChooserProxyModel.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

namespace platformui {

namespace {

    constexpr int kSizeColumn = 1;
    constexpr int kDateColumn = 3;

}  // namespace

QVariant ChooserProxyModel::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const QModelIndex source = mapToSource(index);
    if (role != Qt::DisplayRole || files == nullptr || !source.isValid())
        return QIdentityProxyModel::data(index, role);
    if (index.column() == kSizeColumn && !files->isDir(source))
        return QLocale().formattedDataSize(files->size(source));
    if (index.column() == kDateColumn)
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
}

void ChooserProxyModel::Install(QFileDialog& dialog)
{
    // The toolkit's own chooser, which speaks the program's language (the
    // desktop's speaks the desktop's).
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new ChooserProxyModel(&dialog));
    auto* details = dialog.findChild<QTreeView*>("treeView");
    if (details == nullptr)
        return;
    // The name takes the room left; the other columns fit their texts.
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

}  // namespace platformui
