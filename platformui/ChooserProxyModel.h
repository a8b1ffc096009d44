#pragma once
// The file chooser's list in the program's language: the toolkit writes
// sizes and dates in the system's locale, whatever language the program
// speaks; this model writes them in the default locale, which follows the
// program's language (the type names follow it already).
#include <QIdentityProxyModel>

class QFileDialog;

namespace platformui {

class ChooserProxyModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;

    // The toolkit's chooser, its list shown through this model, with columns
    // wide enough for their texts.
    static void Install(QFileDialog& dialog);
};

}  // namespace platformui
