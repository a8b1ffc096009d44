/*
 * Lets the user pick one name from the state's list and stores its index in m_selected on OK or a
 * double click.
 */
#include "duzazore/exchange/ui/CExportModelChoiceDlg.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/exchange/CExportModelChoiceState.h"
#include "duzazore/exchange/ui/ExportDialogText.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

CExportModelChoiceDlg::CExportModelChoiceDlg(CExportModelChoiceState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_list(ExportNamed(new QListWidget(this), CExportModelChoiceState::kList))
{
    setObjectName("CExportModelChoiceDlg");
    setWindowTitle(ExportText(CExportModelChoiceState::kTemplate, 0));
    for (size_t i = 0; i < m_state.m_names.size(); ++i) {
        auto* item = new QListWidgetItem(platformui::ToQt(m_state.m_names[i]), m_list);
        // The index travels with the item, so accept doesn't depend on the row it stands in.
        item->setData(Qt::UserRole, int(i));
    }
    // A negative m_selected means no choice yet and starts on the first row.
    m_list->setCurrentRow(m_state.m_selected >= 0 ? m_state.m_selected : 0);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    QDialogButtonBox* buttons = ExportOkCancel(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

// With an empty list there is no current item, and -1 is stored. Cancelling leaves m_selected
// untouched.
void CExportModelChoiceDlg::accept()
{
    const QListWidgetItem* item = m_list->currentItem();
    m_state.m_selected = item != nullptr ? item->data(Qt::UserRole).toInt() : -1;
    QDialog::accept();
}
