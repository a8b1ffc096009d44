/*
 * Offers three combo boxes with the same list of sort keys and stores the chosen ones in the
 * state. A key is simply its position in the list. The boxes are read back only on OK, so Cancel
 * leaves the state's keys unchanged.
 */
#include "dalvo32ui/CSortDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dalvo32/CSortState.h"
#include "platform/UiService.h"

using dalvo::CSortState;

namespace {

constexpr int kKeyLabels[] = {1073, 1074, 1075};  // "Premier :", "Second :", "Troisième :"
// The names are separated by '|', and their order defines the key numbers: moving a name in the
// text changes what a stored number selects.
constexpr int kKeyNames = 1076;                   // the nine keys in one text

}  // namespace

CSortDlg::CSortDlg(CSortState& state, QWidget* parent)
    : CDalvoDialog(CSortState::kTemplate - int(dalvo::kDialogHelp), CSortState::kTemplate, parent)
    , m_state(state)
{
    const int ids[] = {CSortState::kFirst, CSortState::kSecond, CSortState::kThird};
    const QStringList names = Text(kKeyNames).split('|');
    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::number(ids[i]));
        combo->addItems(names);
        // A number outside the list selects nothing: with nine names 0 to 8 are valid, and 9
        // leaves the box empty with index -1.
        combo->setCurrentIndex(state.keys[size_t(i)]);
        m_keys[size_t(i)] = combo;
        QLabel* label = Label(kKeyLabels[i]);
        // Lets a mnemonic in the label's text move the focus to its combo box.
        label->setBuddy(combo);
        grid->addWidget(label, i, 0);
        grid->addWidget(combo, i, 1);
    }
    QPushButton* ok = Button(platform::kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        // An empty box reports -1, which is stored as 0, the first name, so that the state never
        // receives a negative key.
        for (size_t i = 0; i < m_keys.size(); ++i)
            m_state.keys[i] = std::max(0, m_keys[i]->currentIndex());
        accept();
    });
    QPushButton* cancel = Button(platform::kCancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QHBoxLayout* buttons = ButtonRow({ok, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
