/*
 * Lists the entries of a series with their errors and walks through the errors one at a time. The
 * list is filled once from the state's rows; after that Next() asks the state for a row and
 * selects it. The state keeps the position in the walk, not the dialog.
 */
#include "dalvo32ui/CPostingErrorsDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dalvo32/CPostingErrorsState.h"
#include "kestromui/CMyListCtrl.h"
#include "platform/UiService.h"

using dalvo::CPostingErrorsState;

CPostingErrorsDlg::CPostingErrorsDlg(CPostingErrorsState& state, QWidget* parent)
    : CDalvoDialog(CPostingErrorsState::kTemplate - int(dalvo::kDialogHelp), CPostingErrorsState::kTemplate,
                   parent)
    , m_state(state)
{
    m_list = EntryList({{kDateColumn},
                        {kDebitColumn, 0, false},
                        {kCreditColumn, 0, false},
                        {kPieceColumn, 0, false},
                        {kLabelColumn, 0, false},
                        {kAmountColumn, kRightAligned},
                        {kVatColumn},
                        {kRefColumn},
                        {kAnalyticColumn},
                        {kPeriodColumn}});
    m_list->setMinimumSize(720, 240);
    // Must come before the first Next(), which selects by row number in the filled list.
    FillList(m_list, state.rows);

    QPushButton* next = Button(platform::kOk);
    // The button with the OK id moves on and does not close the dialog. Cancel is the default
    // button, so Enter closes it unless another button has the focus.
    connect(next, &QPushButton::clicked, this, &CPostingErrorsDlg::Next);
    QPushButton* cancel = Button(platform::kCancel);
    cancel->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label(CPostingErrorsState::kText));
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    // Opens with the first row the state offers already selected, so the first click moves on from
    // there.
    Next();
}

void CPostingErrorsDlg::Next()
{
    // Each call moves the state on, so call it once per move. A negative row means there is
    // nothing to select, and the current selection stays.
    const int row = m_state.Next();
    if (row >= 0)
        m_list->State().SelectItem(row);
}
