/*
 * Shows the employees of an import in a list where several can be chosen, with a choice between
 * replacing and erasing. Row i of the list stands for entry i of the state's entries, employees
 * and selection flags, so the rows must keep the state's order. On OK the selection and the mode
 * are written back before the state's own OnOK runs.
 */
#include "duzazore/exchange/ui/CImportEmployesDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "duzazore/exchange/CImportEmployesState.h"
#include "duzazore/exchange/ui/ExportDialogText.h"
#include "platformui/QtText.h"

namespace {

using State = CImportEmployesState;

// The text comes from the state and not straight from the template's string, unlike the buttons
// here.
QLabel* Label(QWidget* parent, const State& state, int id)
{
    auto* label = ExportNamed(new QLabel(platformui::ToQt(state.Text(id)), parent), id);
    label->setWordWrap(true);
    return label;
}

}  // namespace

CImportEmployesDlg::CImportEmployesDlg(CImportEmployesState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_list(ExportNamed(new QListWidget(this), State::kList))
    , m_erase(ExportNamed(new QRadioButton(ExportText(State::kTemplate, State::kErase), this), State::kErase))
{
    setObjectName("CImportEmployesDlg");
    setWindowTitle(platformui::ToQt(state.Title()));
    // In this mode a click toggles one row and leaves the others as they are.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->setMinimumSize(fontMetrics().averageCharWidth() * 44, fontMetrics().lineSpacing() * 10);
    for (size_t i = 0; i < state.Entries().size(); ++i) {
        QString text = platformui::ToQt(state.Entries()[i]);
        text.replace('\t', "    ");
        auto* item = new QListWidgetItem(text, m_list);
        item->setData(Qt::UserRole, state.m_employees[i]);
        // A salary the import leaves as made is shown greyed, not chosen.
        if (state.IsKept(i))
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        // A kept row starts unselected even if its flag in the state is set.
        item->setSelected(state.m_selected[i] && !state.IsKept(i));
    }
    // Both radio buttons have the dialog as parent, which makes them exclusive without a button
    // group.
    auto* replace =
        ExportNamed(new QRadioButton(ExportText(State::kTemplate, State::kReplace), this), State::kReplace);
    (state.m_mode == State::kModeErase ? m_erase : replace)->setChecked(true);

    auto* all = ExportNamed(new QPushButton(ExportText(State::kTemplate, State::kAll), this), State::kAll);
    auto* none = ExportNamed(new QPushButton(ExportText(State::kTemplate, State::kNone), this), State::kNone);
    // Kept rows are not selectable, so "all" passes false for them and they stay out of the
    // choice.
    connect(all, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setSelected((m_list->item(i)->flags() & Qt::ItemIsSelectable) != 0);
    });
    connect(none, &QPushButton::clicked, m_list, &QListWidget::clearSelection);
    auto* choice = new QHBoxLayout;
    choice->addWidget(all);
    choice->addWidget(none);
    choice->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label(this, state, State::kHeading));
    layout->addWidget(m_list);
    if (state.HasKept()) {
        auto* kept = new QLabel(platformui::ToQt(State::KeptNote()), this);
        kept->setObjectName("kept");
        kept->setWordWrap(true);
        layout->addWidget(kept);
    }
    layout->addLayout(choice);
    layout->addWidget(Label(this, state, State::kPrompt));
    // Without a period only the employees are chosen.
    if (state.HasPeriod()) {
        layout->addWidget(replace);
        layout->addWidget(m_erase);
    } else {
        // The buttons are children of the dialog but in no layout here, so they would show at its
        // corner if not hidden. Their checked state still gives accept its mode.
        replace->hide();
        m_erase->hide();
    }
    layout->addWidget(ExportOkCancel(*this));
}

void CImportEmployesDlg::accept()
{
    // The row number indexes the flags, and the loop stops at the shorter of the two. Kept rows
    // are never selected, so their flags become false.
    for (int i = 0; i < m_list->count() && i < int(m_state.m_selected.size()); ++i)
        m_state.m_selected[size_t(i)] = m_list->item(i)->isSelected();
    m_state.m_mode = m_erase->isChecked() ? State::kModeErase : State::kModeReplace;
    m_state.OnOK();
    QDialog::accept();
}
