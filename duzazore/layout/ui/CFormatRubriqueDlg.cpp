/*
 * Builds the field format dialog from groups of controls whose object names are their numeric ids,
 * and uses those names later to find them again. Combos write straight into the state's fields and
 * check boxes go through its Click(), while the two decimal counts are read only in accept().
 * After a click that can affect other controls, UpdateControls() sets checks and enabling again
 * from the state, which stays the single source of what is shown. The hour format texts also
 * depend on the chosen time separator and are rewritten when it changes.
 */
#include "duzazore/layout/ui/CFormatRubriqueDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <iterator>

#include "duzazore/layout/ui/DesignerDialogKit.h"
#include "duzazore/shell/ui/CMySpinCtrl.h"
#include "duzazore/shell/ui/DlgHelpers.h"
#include "platformui/QtText.h"

namespace {

using State = CFormatRubriqueState;

// Texts without a control of their own: the groups and the labels.
constexpr int kNumberGroup = 1201;
constexpr int kHoursGroup = 1202;
constexpr int kSpecialGroup = 1203;
constexpr int kPostingGroup = 1204;
// The sum also serves as the label's object name, which lets UpdateControls() grey a label
// together with its control.
constexpr int kLabelBase = 1000;  // the label of control n is text 1000 + n

// Each combo owns a block of ten texts starting at ten times its id: combo 12, item 3 is text 123.
// A combo can therefore have at most ten items before it runs into the texts of the next id.
int ComboItemText(int combo, int item)
{
    return combo * 10 + item;
}

}  // namespace

CFormatRubriqueDlg::CFormatRubriqueDlg(State& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_decimals{new QLineEdit(this), new QLineEdit(this)}
{
    const designerkit::Texts text(State::kTemplate);
    setObjectName("CFormatRubriqueDlg");
    setWindowTitle(text(0));
    auto* left = new QVBoxLayout;
    left->addWidget(NumberGroup());
    left->addWidget(HoursGroup());
    auto* right = new QVBoxLayout;
    right->addWidget(BoxGroup(kSpecialGroup,
                              {State::kItemNumber, State::kItemName, State::kFullName, State::kGrossFlags}));
    right->addWidget(BoxGroup(kPostingGroup, {907, 906, 908, 909, 910}));
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(designerkit::ButtonRow(this, text, State::kTemplate));
    // Both calls look controls up by object name and UpdateControls() also goes through m_spins,
    // so they must come after the groups have been built.
    RewriteHourFormats();
    UpdateControls();
    designerkit::Centre(this);
}

// Fills a combo from the template's texts and ties it to one int of the state. The value pointer
// is kept by the connection, so it must point into something that outlives the dialog's use, as
// the fields of m_state do. The index is the stored value, without translation.
QComboBox* CFormatRubriqueDlg::Combo(int id, int items, int* value)
{
    const designerkit::Texts text(State::kTemplate);
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::number(id));
    for (int item = 0; item < items; ++item)
        combo->addItem(text(ComboItemText(id, item)));
    combo->setCurrentIndex(*value);
    connect(combo, &QComboBox::activated, this, [this, value, id](int item) {
        *value = item;
        // The hour formats are shown with the chosen separator, so their item texts must be
        // written again. The new value is stored first because the rewrite asks the state for it.
        if (id == State::kTimeSeparator)
            RewriteHourFormats();
    });
    return combo;
}

QGroupBox* CFormatRubriqueDlg::NumberGroup()
{
    const designerkit::Texts text(State::kTemplate);
    auto* group = new QGroupBox(text(kNumberGroup), this);
    auto* grid = new QGridLayout(group);
    auto* special = new QCheckBox(text(State::kSpecialNumber), group);
    grid->addWidget(special, 0, 0, 1, 2);
    auto* decimals = new QHBoxLayout;
    decimals->setSpacing(0);
    // Edit i gets the id kMinDecimals + i, so the two ids must be consecutive; accept() reads the
    // edits back by the same sum.
    for (int i = 0; i < 2; ++i) {
        QLineEdit* edit = m_decimals[i];
        edit->setObjectName(QString::number(State::kMinDecimals + i));
        edit->setText(QString::number(m_state.decimals[size_t(i)]));
        edit->setFixedWidth(36);
        auto* spin = new CMySpinCtrl(group);
        m_spins[i] = spin;
        spin->CreateBeside(edit, State::kMinDecimals + i);
        spin->SetRange(0, State::kMaxDecimalsAllowed);
        spin->setFixedWidth(14);
        decimals->addWidget(edit);
        decimals->addWidget(spin);
        decimals->addSpacing(8);
    }
    decimals->addStretch();
    // One label serves both edits and carries the name of the first. The lookup of a label for the
    // second finds none of its own here, which UpdateControls() allows for.
    auto* label = new QLabel(text(kLabelBase + State::kMinDecimals), group);
    label->setObjectName(QString::number(kLabelBase + State::kMinDecimals));
    grid->addWidget(label, 1, 0);
    grid->addLayout(decimals, 1, 1);
    const std::pair<int, int*> combos[] = {{State::kDecimalSeparator, &m_state.decimalSeparator},
                                           {State::kThousands, &m_state.thousands},
                                           {State::kZeros, &m_state.zeros},
                                           {State::kNegatives, &m_state.negatives}};
    // Item counts in the order of the combos array above; the two must be changed together. The
    // decimal separator has 2 choices, thousands 3, zeros 5 and negatives 2.
    const int items[] = {2, 3, 5, 2};
    int row = 2;
    for (size_t i = 0; i < std::size(combos); ++i, ++row) {
        QComboBox* combo = Combo(combos[i].first, items[i], combos[i].second);
        auto* name = new QLabel(text(kLabelBase + combos[i].first), group);
        name->setObjectName(QString::number(kLabelBase + combos[i].first));
        name->setBuddy(combo);
        grid->addWidget(name, row, 0);
        grid->addWidget(combo, row, 1);
    }
    // The four combos took rows 2 to 5, so these boxes land on rows 6 and 7, across both columns.
    // Their clicks only go to the state and do not refresh the other controls.
    for (int id : {State::kDeductionNegative, State::kBlankWhenZero}) {
        auto* box = new QCheckBox(text(id), group);
        grid->addWidget(box, row++, 0, 1, 2);
        box->setObjectName(QString::number(id));
        box->setChecked(m_state.Checked(id));
        connect(box, &QCheckBox::clicked, this, [this, id](bool on) { m_state.Click(id, on); });
    }
    special->setObjectName(QString::number(State::kSpecialNumber));
    special->setChecked(m_state.Checked(State::kSpecialNumber));
    // The state must take the click before UpdateControls() runs, since that sets this box and the
    // enabling of the number controls from the state.
    connect(special, &QCheckBox::clicked, this, [this](bool on) {
        m_state.Click(State::kSpecialNumber, on);
        UpdateControls();
    });
    return group;
}

QGroupBox* CFormatRubriqueDlg::HoursGroup()
{
    const designerkit::Texts text(State::kTemplate);
    auto* group = new QGroupBox(text(kHoursGroup), this);
    auto* grid = new QGridLayout(group);
    auto* special = new QCheckBox(text(State::kSpecialTime), group);
    special->setObjectName(QString::number(State::kSpecialTime));
    special->setChecked(m_state.Checked(State::kSpecialTime));
    connect(special, &QCheckBox::clicked, this, [this](bool on) {
        m_state.Click(State::kSpecialTime, on);
        UpdateControls();
    });
    grid->addWidget(special, 0, 0, 1, 2);
    int row = 1;
    for (const auto& [id, value] : {std::pair{State::kHourFormat, &m_state.hourFormat},
                                    std::pair{State::kTimeSeparator, &m_state.timeSeparator}}) {
        // The count depends on the id: 4 hour formats or 5 time separators.
        QComboBox* combo = Combo(id, id == State::kHourFormat ? 4 : 5, value);
        auto* name = new QLabel(text(kLabelBase + id), group);
        name->setObjectName(QString::number(kLabelBase + id));
        name->setBuddy(combo);
        grid->addWidget(name, row, 0);
        grid->addWidget(combo, row++, 1);
    }
    return group;
}

// Makes a titled column of check boxes, one for each id, in the order given. Each click refreshes
// the whole dialog, so a change the state makes to other boxes in answer to it becomes visible at
// once.
QGroupBox* CFormatRubriqueDlg::BoxGroup(int title, std::initializer_list<int> boxes)
{
    const designerkit::Texts text(State::kTemplate);
    auto* group = new QGroupBox(text(title), this);
    auto* rows = new QVBoxLayout(group);
    for (int id : boxes) {
        auto* box = new QCheckBox(text(id), group);
        box->setObjectName(QString::number(id));
        box->setChecked(m_state.Checked(id));
        connect(box, &QCheckBox::clicked, this, [this, id](bool on) {
            m_state.Click(id, on);
            UpdateControls();
        });
        rows->addWidget(box);
    }
    return group;
}

void CFormatRubriqueDlg::RewriteHourFormats()
{
    const designerkit::Texts text(State::kTemplate);
    auto* combo = findChild<QComboBox*>(QString::number(State::kHourFormat));
    for (int item = 0; item < combo->count(); ++item) {
        // Starts from the template's text each time, not from the text now in the combo, so the
        // result does not depend on which separator was shown before. Changing item texts in place
        // also keeps the selected index.
        const std::string written =
            m_state.WithTimeSeparator(platformui::FromQt(text(ComboItemText(State::kHourFormat, item))));
        combo->setItemText(item, platformui::ToQt(written));
    }
}

// The boxes follow the state after each click; the controls of a special
// format are enabled only while it may be and is chosen.
void CFormatRubriqueDlg::UpdateControls()
{
    // Each check box needs its id as object name, since that number is what the state is asked
    // about. setChecked() does not emit clicked, so this loop cannot set off the click handlers
    // that call it.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        box->setChecked(m_state.Checked(box->objectName().toInt()));
    for (int id : {State::kSpecialNumber, State::kSpecialTime, State::kFullName, State::kMinDecimals,
                   State::kMaxDecimals, State::kDecimalSeparator, State::kThousands, State::kZeros,
                   State::kNegatives, State::kHourFormat, State::kTimeSeparator}) {
        const bool on = m_state.Enabled(id);
        // A label exists only for some of these ids, so both lookups are tested for null.
        if (QWidget* control = findChild<QWidget*>(QString::number(id)))
            control->setEnabled(on);
        if (QWidget* label = findChild<QWidget*>(QString::number(kLabelBase + id)))
            label->setEnabled(on);
    }
    // The spin buttons are not in the id list above and are reached through m_spins; both follow
    // the minimum decimals.
    for (CMySpinCtrl* spin : m_spins)
        spin->setEnabled(m_state.Enabled(State::kMinDecimals));
}

void CFormatRubriqueDlg::accept()
{
    // Typed decimals reach the state only here, whereas combos and boxes have already updated it
    // as they were used.
    for (int i = 0; i < 2; ++i)
        m_state.decimals[size_t(i)] = ReadDlgItemInt(this, State::kMinDecimals + i);
    QDialog::accept();
}
