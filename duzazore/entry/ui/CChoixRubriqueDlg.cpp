/*
 * Lets the user pick an item field from a list narrowed by category boxes and a filter text.
 * Clicks and typing go to the state's Fields() object, which the list displays through ShowState.
 * Opening the state comes last in the constructor, once the widgets that show it exist. The caller
 * reads the outcome from the dialog's result and the state, since the dialog keeps no choice of
 * its own.
 */
#include "duzazore/entry/ui/CChoixRubriqueDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/entry/CChoixRubriqueState.h"
#include "duzazore/entry/ui/CRubriqueCategoryBoxes.h"
#include "duzazore/entry/ui/RubriqueListColumns.h"
#include "duzazore/shell/CAppProfile.h"
#include "duzazore/shell/HelpTopics.h"
#include "kestromui/CMyListCtrl.h"
#include "kestromui/DialogPlacement.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

constexpr int t = CChoixRubriqueState::kTemplate;
constexpr int kHelp = 57670;

}  // namespace

CChoixRubriqueDlg::CChoixRubriqueDlg(CChoixRubriqueState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName("CChoixRubriqueDlg");
    setWindowTitle(TemplateText(t, 0));
    auto* layout = new QVBoxLayout(this);
    // The state decides which boxes a click changes, so both callbacks show all the boxes again.
    // They reach the widget through m_categoryBoxes, which is set only when its constructor has
    // returned, so it must not call them while being built.
    m_categoryBoxes = new CRubriqueCategoryBoxes(
        m_state.Fields().Categories(),
        [this](int radio) {
            m_state.Fields().ApplyPreset(radio);
            m_categoryBoxes->Show();
        },
        [this](int box, bool checked) {
            m_state.Fields().OnBoxClicked(box, checked);
            m_categoryBoxes->Show();
        },
        this);
    layout->addWidget(m_categoryBoxes);

    m_list = WithId(new CMyListCtrl(this), CChoixRubriqueState::kList);
    m_list->ShowState(m_state.Fields().List());
    m_list->setMinimumSize(460, 200);
    m_list->installEventFilter(this);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(m_list, 1);
    AddRubriqueListLabels(m_list, t);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(WithId(new QLabel(TemplateText(t, CChoixRubriqueState::kFilterLabel), this),
                                CChoixRubriqueState::kFilterLabel));
    m_filter = WithId(new QLineEdit(this), CChoixRubriqueState::kFilter);
    m_filter->installEventFilter(this);
    // textEdited comes from typing only, so setting the text from code would not filter the list.
    connect(m_filter, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.Fields().SetFilterText(platformui::FromQt(text)); });
    filterRow->addWidget(m_filter, 1);
    layout->addLayout(filterRow);

    auto* buttons = new QHBoxLayout;
    auto* help = TemplateButton(this, t, kHelp);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(ProgramHelpFile(), 0x20000 + t, 1); });
    auto* ok = WithId(new QPushButton(TemplateText(t, 1), this), 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = TemplateButton(this, t, 2);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    layout->addLayout(buttons);

    m_state.Open();
    m_categoryBoxes->Show();
    MakeResizable(this);
    PlaceDlg(this, CAppProfile::kKey, t);
    m_filter->setFocus();
}

bool CChoixRubriqueDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The columns are laid out at the list's first show event. m_columnsDone keeps later shows
    // from laying them out again and tells resizeEvent that there are columns to stretch.
    if (event->type() == QEvent::Show && watched == m_list && !m_columnsDone) {
        m_columnsDone = true;
        SetupRubriqueListColumns(m_list);
    }
    if (event->type() == QEvent::KeyPress && watched == m_filter) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Up and Down typed in the filter move the list's selection through the state and hand the
        // focus to the list. Returning true keeps the key from the edit.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            m_state.OnFilterKey(key == Qt::Key_Up);
            m_list->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CChoixRubriqueDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_columnsDone)
        m_list->StretchColumns();
}

void CChoixRubriqueDlg::done(int result)
{
    // accept and reject both end here, so the placement is saved either way, under the key and
    // template that PlaceDlg read.
    SaveDlgPlacement(this, CAppProfile::kKey, t);
    QDialog::done(result);
}
