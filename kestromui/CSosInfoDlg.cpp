#include "kestromui/CSosInfoDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "kestrom/CSosInfoState.h"
#include "kestromui/WindowHelpers.h"

namespace {

constexpr int kIcon = 1002;
constexpr int kTitle = 201;
constexpr int kName = 202;
constexpr int kFolder = 203;
constexpr int kDataFolder = 204;
constexpr int kAccessOnly = 205;
constexpr int kDataFiles = 206;

}  // namespace

CSosInfoDlg::CSosInfoDlg(const CSosInfoState& state, QWidget* parent)
    : CKestromDialog(CSosInfoState::kTemplate, parent)
{
    QLabel* title = Label(kTitle);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    title->setFont(big);
    QLabel* accessOnly = Label(kAccessOnly);
    QFont bold = accessOnly->font();
    bold.setBold(true);
    accessOnly->setFont(bold);
    QLabel* name = Label(kName);
    name->setText(FromText(state.NameText()));
    // The folders and file names (native paths) are shown as given, and can
    // be copied.
    auto shown = [this](int control, const QString& text) {
        QLabel* label = Label(control);
        label->setText(text);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setContentsMargins(16, 0, 0, 0);
        return label;
    };
    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addSpacing(6);
    texts->addWidget(name);
    texts->addWidget(shown(kFolder, FromPath(state.FolderText())));
    texts->addSpacing(6);
    texts->addWidget(accessOnly);
    texts->addWidget(shown(kDataFolder, FromPath(state.DataFolder())));
    texts->addWidget(shown(kDataFiles, FromPath(state.DataFiles())));
    auto* top = new QHBoxLayout;
    top->addWidget(Label(kIcon), 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(texts, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(ButtonRow({}, CSosInfoState::kTemplate));
    // Nothing to choose: OK alone closes it.
    FindControl(this, 2)->hide();
    SetStdIcon(this, kIcon, QStyle::SP_MessageBoxInformation);
}
